// The diverging lens: where the (always virtual) image forms, where the rays end, and the
// picture drawn back to front.
#include "core/optics/diverging.h"

#include "core/formats/numfmt.h"
#include "core/optics/arith.h"
#include "core/ui/texts.h"

namespace core {

using arith::Extended;
using arith::trunc;

void Diverging::FormActivate(const Controls& controls, Canvas& c) {
    objx = controls.scrollBar2;
    objy = objyFromVelikost(controls.scrollBar1);
    fx = controls.scrollBar3;
    kresby(c);
}

void Diverging::prusecik() {
    obrazx = 600 - trunc(Extended((600 - objx) * (600 - fx)) / Extended(1200 - objx - fx));
    // On the line from F´ through the point where the parallel ray meets the lens.
    obrazy = 297 - trunc(Extended((297 - objy) * (obrazx - fx)) / Extended(600 - fx));
    a = 600 - objx;
    f = 600 - fx;
    acarka = obrazx - 600;
    z = arith::magnification(acarka, a);
}

void Diverging::spoctiP1() {
    p1horx = 600 + trunc(Extended((objy - 20) * (600 - fx)) / Extended(297 - objy));
}

void Diverging::spoctiP2() {
    p2dolx = 600 + trunc(Extended((600 - objx) * 253) / Extended(297 - objy));
}

void Diverging::spoctiP3() {
    p3dolx = 600 + trunc(Extended((550 - obrazy) * (600 - fx)) / Extended(297 - obrazy));
}

void Diverging::kresba(Canvas& c) {
    // A diverging lens: arrowheads pointing inward.
    bench(c, 600, false);
}

void Diverging::kresbaf(Canvas& c) {
    // For a diverging lens F´ is on the object's side.
    focalPoints(c, text("picture.imageFocus"), 1200 - fx, text("picture.focus"));
}

void Diverging::obraz(Canvas& c) {
    prusecik();
    c.pen.style = psSolid;
    arrow(c, clBlue, obrazx, obrazy, 15);
}

void Diverging::info(Canvas& c) {
    prusecik();
    // Every image of a diverging lens is the same kind.
    panel(c, {120, 400, 200, 370, 400, 340},
          {std::string(text("panel.reduced")), std::string(text("panel.upright")),
           std::string(text("panel.virtual")), FloatToStr(a), FloatToStr(acarka), FloatToStr(f),
           FloatToStr(z)});
}

void Diverging::p1(Canvas& c) {
    spoctiP1();
    rayPen(c, clGreen);
    c.moveTo(objx, objy);
    c.lineTo(600, objy);
    // Leaves as if it came from F´: dashed back to F´, solid on beyond the lens.
    c.pen.style = psDash;
    c.moveTo(fx, 297);
    c.lineTo(600, objy);
    c.pen.style = psSolid;
    c.lineTo(p1horx, 20);
}

void Diverging::p2(Canvas& c) {
    spoctiP2();
    rayPen(c, clRed);
    c.moveTo(objx, objy);
    c.lineTo(p2dolx, 550);
}

void Diverging::p3(Canvas& c) {
    prusecik();
    spoctiP3();
    rayPen(c, clBlue);
    c.moveTo(objx, objy);
    c.lineTo(600, obrazy);
    c.lineTo(970, obrazy);
    c.pen.style = psDash;
    c.moveTo(600, obrazy);
    c.lineTo(10, obrazy);
    // Where the incident ray would have gone without the lens: on through F.
    c.pen.style = psDashDot;
    c.moveTo(600, obrazy);
    c.lineTo(p3dolx, 550);
}

AidScene Diverging::aidScene() {
    prusecik();
    return {600, fx,     true, objx, objy,         true, obrazx, obrazy,
            a,   acarka, f,    z,    obrazon == 1, 470,  400,    exactImage(kind(), *this)};
}

} // namespace core
