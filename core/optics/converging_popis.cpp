// The converging-lens picture in words, for screen readers.
#include "core/optics/converging.h"

#include "core/formats/numfmt.h"
#include "core/formats/text.h"

namespace core {

using std::to_string;

std::string Converging::popis(const Controls& controls) {
    std::vector<std::string> s = {"Spojka na optické lavici.",
                                  "Předmět: šipka vysoká " + to_string(297 - objy) + " bodů, " +
                                      to_string(490 - objx) + " bodů před čočkou.",
                                  "Ohnisko F " + to_string(490 - fx) +
                                      " bodů před čočkou, ohnisko F´ " + to_string(490 - fx) +
                                      " bodů za ní."};
    std::vector<std::string> rays;
    if (p1on == 1) rays.push_back("rovnoběžný");
    if (p2on == 1) rays.push_back("jdoucí středem");
    if (p3on == 1 || (objx == fx && controls.checkBox3))
        rays.push_back(objx == fx ? "jdoucí ohniskem (předmět stojí v ohnisku, paprsek nevychází)"
                                  : "jdoucí ohniskem");
    if (!rays.empty()) s.push_back("Paprsky: " + join(rays, ", ") + ".");
    if (obrazon == 1) {
        if (objx == fx)
            s.push_back("Obraz neexistuje.");
        else if (obrazx > 490)
            s.push_back("Obraz: šipka dolů, " + to_string(obrazx - 490) + " bodů za čočkou.");
        else
            s.push_back("Obraz: šipka nahoru, " + to_string(490 - obrazx) + " bodů před čočkou.");
    }
    if (infoon == 1) {
        std::vector<std::string> kind;
        for (const std::string* t : {&txtvelikost, &txtorientace, &txtrealita})
            if (!t->empty()) kind.push_back(*t);
        s.push_back("Obraz je: " + join(kind, ", ") + ". a=" + FloatToStr(a) + ", a`=" + txtacarka +
                    ", f=" + FloatToStr(f) + ", Z=" + txtz + ".");
    }
    return join(s, " ");
}

} // namespace core
