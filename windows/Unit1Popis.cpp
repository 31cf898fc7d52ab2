// The converging-lens picture in words, for screen readers.
#include "windows/Unit1.h"

#include "platform/numfmt.h"

using namespace Unit1;

// Calculates nothing about the image itself: obrazx and the txt strings are read as prusecik() and
// info() last left them, so the picture has to be drawn before it is described.
QString TForm1::popis() {
    using platform::FloatToStr;
    QStringList s;
    s << QStringLiteral("Spojka na optické lavici.")
      << QStringLiteral("Předmět: šipka vysoká %1 bodů, %2 bodů před čočkou.")
             .arg(297 - objy)
             .arg(490 - objx)
      << QStringLiteral("Ohnisko F %1 bodů před čočkou, ohnisko F´ %1 bodů za ní.").arg(490 - fx);
    QStringList rays;
    if (p1on == 1) rays << QStringLiteral("rovnoběžný");
    if (p2on == 1) rays << QStringLiteral("jdoucí středem");
    // p3() clears p3on when the object stands in F, so the check box is asked whether the pupil
    // still wants this ray.
    if (p3on == 1 || (objx == fx && CheckBox3->Checked()))
        rays << (objx == fx ? QStringLiteral("jdoucí ohniskem (předmět stojí v ohnisku, paprsek "
                                             "nevychází)")
                            : QStringLiteral("jdoucí ohniskem"));
    if (!rays.isEmpty()) s << QStringLiteral("Paprsky: %1.").arg(rays.join(QStringLiteral(", ")));
    if (obrazon == 1) {
        if (objx == fx)
            s << QStringLiteral("Obraz neexistuje.");
        else if (obrazx > 490)
            s << QStringLiteral("Obraz: šipka dolů, %1 bodů za čočkou.").arg(obrazx - 490);
        else
            s << QStringLiteral("Obraz: šipka nahoru, %1 bodů před čočkou.").arg(490 - obrazx);
    }
    if (infoon == 1) {
        QStringList kind;
        // info() empties two of these when there is no image; skipping them keeps stray commas out
        // of the list.
        for (const QString* t : {&txtvelikost, &txtorientace, &txtrealita})
            if (!t->isEmpty()) kind << *t;
        s << QStringLiteral("Obraz je: %1. a=%2, a`=%3, f=%4, Z=%5.")
                 .arg(kind.join(QStringLiteral(", ")), FloatToStr(a), txtacarka, FloatToStr(f),
                      txtz);
    }
    return s.join(u' ');
}
