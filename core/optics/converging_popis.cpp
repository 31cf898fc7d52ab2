// The converging-lens picture in words, for screen readers.
#include "core/optics/converging.h"

#include "core/formats/numfmt.h"
#include "core/formats/text.h"
#include "core/ui/texts.h"

namespace core {

// Builds the description sentence by sentence from the state the last drawing left, then joins it
// with spaces. It computes nothing itself: obrazx, a and f come from prusecik and the txt fields
// from info, so the scene must be drawn first.
std::string Converging::popis(const Controls& controls) {
    // Distances are taken from the axis and the lens: objx 300, objy 155, fx 400 give height 142,
    // distance 190, focal length 90.
    std::vector<std::string> s = {std::string(text("describe.converging")),
                                  formatText("describe.object", 297 - objy, 490 - objx),
                                  formatText("describe.converging.foci", 490 - fx, 490 - fx)};
    std::vector<std::string> rays;
    if (p1on == 1) rays.emplace_back(text("describe.parallel"));
    if (p2on == 1) rays.emplace_back(text("describe.central"));
    // p3 clears p3on when the object stands in F, so only the checkbox still tells that the ray
    // was asked for.
    if (p3on == 1 || (objx == fx && controls.checkBox3))
        rays.emplace_back(objx == fx ? text("describe.focal.none") : text("describe.focal"));
    const std::string separator(text("describe.listSeparator"));
    if (!rays.empty()) s.push_back(formatText("describe.rays", join(rays, separator)));
    if (obrazon == 1) {
        if (objx == fx)
            s.emplace_back(text("describe.noImage"));
        else if (obrazx > 490)
            s.push_back(formatText("describe.image.behind", obrazx - 490));
        else
            s.push_back(formatText("describe.image.before", 490 - obrazx));
    }
    if (infoon == 1) {
        std::vector<std::string> kind;
        // info clears orientation and reality when there is no image; skipping empties avoids
        // stray separators.
        for (const std::string* t : {&txtvelikost, &txtorientace, &txtrealita})
            if (!t->empty()) kind.push_back(*t);
        s.push_back(formatText("describe.panel", join(kind, separator), FloatToStr(a), txtacarka,
                               FloatToStr(f), txtz));
    }
    return join(s, " ");
}

} // namespace core
