// The diverging-lens picture in words, for screen readers.
#include "core/optics/diverging.h"

#include "core/formats/numfmt.h"
#include "core/formats/text.h"

namespace core {

using std::to_string;

std::string Diverging::popis(const Controls&) {
    std::vector<std::string> s = {"Rozptylka na optické lavici.",
                                  "Předmět: šipka vysoká " + to_string(297 - objy) + " bodů, " +
                                      to_string(600 - objx) + " bodů před čočkou.",
                                  "Ohnisko F´ " + to_string(600 - fx) +
                                      " bodů před čočkou, ohnisko F " + to_string(600 - fx) +
                                      " bodů za ní."};
    std::vector<std::string> rays;
    if (p1on == 1) rays.push_back("rovnoběžný");
    if (p2on == 1) rays.push_back("jdoucí středem");
    if (p3on == 1) rays.push_back("jdoucí ohniskem");
    if (!rays.empty()) s.push_back("Paprsky: " + join(rays, ", ") + ".");
    if (obrazon == 1)
        s.push_back("Obraz: šipka nahoru, " + to_string(600 - obrazx) + " bodů před čočkou.");
    if (infoon == 1)
        s.push_back("Obraz je: zmenšený, vzpřímený, neskutečný. a=" + FloatToStr(a) + ", a`=" +
                    FloatToStr(acarka) + ", f=" + FloatToStr(f) + ", Z=" + FloatToStr(z) + ".");
    return join(s, " ");
}

} // namespace core
