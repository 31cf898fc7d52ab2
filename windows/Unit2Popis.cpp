// The diverging-lens picture in words, for screen readers.
#include "windows/Unit2.h"

#include "platform/numfmt.h"

using namespace Unit2;

// Reads the image's position and numbers as prusecik() last set them, so drawing comes first.
QString TForm2::popis() {
    using platform::FloatToStr;
    QStringList s;
    // The focal sentence holds %1 twice, and its one arg() fills both places.
    s << QStringLiteral("Rozptylka na optické lavici.")
      << QStringLiteral("Předmět: šipka vysoká %1 bodů, %2 bodů před čočkou.")
             .arg(297 - objy)
             .arg(600 - objx)
      << QStringLiteral("Ohnisko F´ %1 bodů před čočkou, ohnisko F %1 bodů za ní.").arg(600 - fx);
    QStringList rays;
    if (p1on == 1) rays << QStringLiteral("rovnoběžný");
    if (p2on == 1) rays << QStringLiteral("jdoucí středem");
    // No exception for an object at the focal distance, unlike the converging lens: p3() here
    // draws the ray and leaves its flag alone.
    if (p3on == 1) rays << QStringLiteral("jdoucí ohniskem");
    if (!rays.isEmpty()) s << QStringLiteral("Paprsky: %1.").arg(rays.join(QStringLiteral(", ")));
    if (obrazon == 1)
        s << QStringLiteral("Obraz: šipka nahoru, %1 bodů před čočkou.").arg(600 - obrazx);
    if (infoon == 1)
        s << QStringLiteral("Obraz je: zmenšený, vzpřímený, neskutečný. a=%1, a`=%2, f=%3, Z=%4.")
                 .arg(FloatToStr(a), FloatToStr(acarka), FloatToStr(f), FloatToStr(z));
    return s.join(u' ');
}
