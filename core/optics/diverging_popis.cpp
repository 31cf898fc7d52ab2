// The diverging-lens picture in words, for screen readers.
#include "core/optics/diverging.h"

#include "core/formats/numfmt.h"
#include "core/formats/text.h"
#include "core/ui/texts.h"

namespace core {

// The Controls go unread: the scene's flags and positions decide what is said, so they must be set
// before the call. The image values obrazx, a, acarka, f and z are read as prusecik last left
// them. In the start-up scene the object is 297 - 155 = 142 high and 600 - 300 = 300 from the
// lens, with the foci at 600 - 400 = 200.
std::string Diverging::popis(const Controls&) {
    std::vector<std::string> s = {std::string(text("describe.diverging")),
                                  formatText("describe.object", 297 - objy, 600 - objx),
                                  formatText("describe.diverging.foci", 600 - fx, 600 - fx)};
    // With no ray flag set the list stays empty and its sentence is left out.
    std::vector<std::string> rays;
    if (p1on == 1) rays.emplace_back(text("describe.parallel"));
    if (p2on == 1) rays.emplace_back(text("describe.central"));
    if (p3on == 1) rays.emplace_back(text("describe.focal"));
    const std::string separator(text("describe.listSeparator"));
    if (!rays.empty()) s.push_back(formatText("describe.rays", join(rays, separator)));
    if (obrazon == 1) s.push_back(formatText("describe.image.before", 600 - obrazx));
    // Every image of a diverging lens is the same kind.
    if (infoon == 1) {
        const std::vector<std::string> kind = {std::string(text("panel.reduced")),
                                               std::string(text("panel.upright")),
                                               std::string(text("panel.virtual"))};
        s.push_back(formatText("describe.panel", join(kind, separator), FloatToStr(a),
                               FloatToStr(acarka), FloatToStr(f), FloatToStr(z)));
    }
    return join(s, " ");
}

} // namespace core
