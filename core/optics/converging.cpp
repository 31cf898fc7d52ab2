// The converging lens: where the image forms, where the rays end, and the picture drawn back
// to front.
#include "core/optics/converging.h"

#include "core/optics/predict.h"

#include "core/formats/numfmt.h"
#include "core/optics/arith.h"
#include "core/ui/texts.h"

#include <cstdlib>

namespace core {

using arith::Extended;
using arith::sign;
using arith::trunc;

void Converging::FormActivate(const Controls&, Canvas& c) {
    objx = 300;
    objy = 155;
    fx = 400;
    p1on = p2on = p3on = obrazon = infoon = 0;
    kresby(c);
}

void Converging::ScrollBar2Change(const Controls& controls, Canvas& c) {
    objx = controls.scrollBar2;
    p3on = controls.checkBox3 ? 1 : 0;
    kresby(c);
}

void Converging::ScrollBar3Change(const Controls& controls, Canvas& c) {
    fx = controls.scrollBar3;
    p3on = controls.checkBox3 ? 1 : 0;
    kresby(c);
}

void Converging::prusecik() {
    if (objx != fx) {
        obrazx = 490 - trunc(Extended((490 - objx) * (490 - fx)) / Extended(objx - fx));
    } else {
        // The object in the focal point forms no image; it is put far left, out of sight.
        obrazx = 490 - (490 - objx) * (490 - fx);
    }
    if (obrazx < 490) {
        // Along the ray through the lens centre; the quotient first, kept extended.
        Extended q = Extended(objy - 297) / Extended(490 - objx);
        q = q * Extended(obrazx - 490);
        q = q * Extended(sign(obrazx - 490));
        obrazy = trunc(q) + 297;
    } else {
        // Where the ray through F meets the lens; after it the ray runs parallel to the axis.
        obrazy = 297 + trunc(Extended((490 - fx) * (297 - objy)) / Extended(fx - objx));
    }
    hrot = 15 * sign(obrazx - 490);
    a = 490 - objx;
    f = 490 - fx;
    if (objx != fx) {
        acarka = obrazx - 490;
        z = arith::magnification(acarka, a);
    } else {
        acarka = 0;
        z = 0;
    }
}

void Converging::spoctiP1() {
    // 982, not 980: the ray then always crosses the axis inside the F´ dot.
    Extended x = Extended(490 - fx) / Extended(297 - objy);
    x = x * 253;
    x = x + 982;
    x = x - fx;
    p1dolx = trunc(x);
    p1horx = 490 - trunc(Extended((490 - fx) * (objy - 20)) / Extended(297 - objy));
}

void Converging::spoctiP2() {
    p2dolx = 490 + trunc(Extended((490 - objx) * 253) / Extended(297 - objy));
    p2horx = 490 - trunc(Extended((490 - objx) * 277) / Extended(297 - objy));
}

void Converging::spoctiP3() {
    // Both branches are the same expression: toward the axis for the negative (virtual) case.
    if (objx != fx)
        p3vyska = trunc(Extended((297 - objy) * (490 - fx)) / Extended(fx - objx)) + 297;
}

void Converging::kresba(Canvas& c) {
    // A converging lens: arrowheads pointing outward.
    bench(c, 490, true);
}

void Converging::kresbaf(Canvas& c) {
    focalPoints(c, text("picture.focus"), 980 - fx, text("picture.imageFocus"));
}

void Converging::obraz(Canvas& c) {
    prusecik();
    c.pen.style = psSolid;
    arrow(c, clBlue, obrazx, obrazy, -hrot);
}

void Converging::info(Canvas& c) {
    prusecik();
    txtacarka = FloatToStr(acarka);
    txtz = FloatToStr(z);
    // An image on the axis or in the lens keeps the words before it.
    const ImageWords w = convergingWords(objy, obrazx, obrazy, 490);
    txtvelikost = text(wordKey(w.size));
    if (w.orientation != Orientation::Unknown) txtorientace = text(wordKey(w.orientation));
    if (w.reality != Reality::Unknown) txtrealita = text(wordKey(w.reality));
    if (objx == fx) {
        txtvelikost = text("panel.noImage");
        txtorientace.clear();
        txtrealita.clear();
        txtacarka = text("panel.noImage");
        txtz = text("panel.noImage");
    }
    panel(c, {720, 50, 800, 800, 130, 770},
          {txtvelikost, txtorientace, txtrealita, FloatToStr(a), txtacarka, FloatToStr(f), txtz});
}

void Converging::p1(Canvas& c) {
    prusecik();
    spoctiP1();
    rayPen(c, clGreen);
    c.moveTo(objx, objy);
    c.lineTo(490, objy);
    c.lineTo(p1dolx, 550);
    if (obrazx >= 490) return;
    // A virtual image: the refracted ray extended back beyond the lens.
    c.pen.style = psDash;
    c.moveTo(490, objy);
    c.lineTo(p1horx, 20);
}

void Converging::p2(Canvas& c) {
    prusecik();
    spoctiP2();
    rayPen(c, clRed);
    c.moveTo(objx, objy);
    c.lineTo(p2dolx, 550);
    if (obrazx >= 490) return;
    c.pen.style = psDash;
    c.moveTo(objx, objy);
    c.lineTo(p2horx, 20);
}

void Converging::p3(Canvas& c) {
    prusecik();
    spoctiP3();
    c.pen.color = clBlue;
    c.pen.width = 1;
    if (objx < fx) {
        c.pen.style = psSolid;
        c.moveTo(objx, objy);
        c.lineTo(490, p3vyska);
        c.lineTo(970, p3vyska);
    }
    if (objx == fx) {
        // No ray through F leaves an object standing in it; the flag returns with the next
        // change of the object or the focal point, or a click on the box.
        p3on = 0;
    }
    if (objx > fx) {
        // The object between F and the lens: the ray comes as if from F.
        c.pen.style = psDashDot;
        c.moveTo(fx, 297);
        c.lineTo(objx, objy);
        c.pen.style = psSolid;
        c.lineTo(490, p3vyska);
        if (obrazy > 10) c.lineTo(970, p3vyska);
        c.pen.style = psDash;
        c.moveTo(490, p3vyska);
        c.lineTo(10, p3vyska);
    }
}

AidScene Converging::aidScene() {
    prusecik();
    return {490, fx,     false, objx, objy,         objx != fx, obrazx, obrazy,
            a,   acarka, f,     z,    obrazon == 1, 560,        50,     exactImage(kind(), *this)};
}

} // namespace core
