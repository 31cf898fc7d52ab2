// The diverging-lens picture, back to front: bench, object, focal points, rays, image, panel.
#include "windows/Unit2.h"

#include "platform/numfmt.h"

using namespace platform;
using namespace Unit2;

// kresba() paints over the whole picture, so it comes first, and the later parts lie on top of the
// earlier ones.
void TForm2::kresby() {
    kresba();
    kresbaobj();
    kresbaf();
    if (p1on == 1) p1();
    if (p2on == 1) p2();
    if (p3on == 1) p3();
    if (obrazon == 1) obraz();
    if (infoon == 1) info();
}

void TForm2::kresba() {
    Canvas* c = Image1->canvas();
    c->brush.color = clCream;
    c->fillRect(0, 0, 977, 585);
    c->pen.color = clBlack;
    c->pen.width = 1;
    c->pen.style = psSolid;
    c->moveTo(30, 297);
    c->lineTo(947, 297);
    // A diverging lens: arrowheads pointing inward.
    c->pen.color = clNavy;
    c->pen.width = 3;
    // The lens stands at x 600 here, not at 490 as in the converging picture, and the positions in
    // this window are measured from it.
    c->moveTo(600, 563);
    c->lineTo(600, 30);
    c->moveTo(580, 10);
    c->lineTo(600, 30);
    c->lineTo(620, 10);
    c->moveTo(580, 583);
    c->lineTo(600, 563);
    c->lineTo(620, 583);
}

void TForm2::kresbaobj() {
    Canvas* c = Image1->canvas();
    c->pen.color = clRed;
    c->pen.width = 3;
    c->moveTo(objx, 297);
    c->lineTo(objx, objy);
    c->lineTo(objx - 11, objy + 15);
    c->moveTo(objx, objy);
    c->lineTo(objx + 11, objy + 15);
}

void TForm2::kresbaf() {
    Canvas* c = Image1->canvas();
    c->font.color = clNavy;
    c->font.height = 30;
    // For a diverging lens F´ is on the object's side.
    c->textOut(fx, 267, QStringLiteral("F\u00B4"));
    // F mirrors F´ about the lens, hence 1200 - fx: fx 400 puts it at 800.
    c->textOut(1200 - fx, 267, QStringLiteral("F"));
    c->pen.width = 3;
    c->pen.color = clNavy;
    c->ellipse(fx - 2, 295, fx + 2, 299);
    c->ellipse(1198 - fx, 295, 1202 - fx, 299);
}

void TForm2::prusecik() {
    // Qualified so that the namespace's calculation runs and not this method again.
    Unit2::prusecik();
}

void TForm2::obraz() {
    prusecik();
    Canvas* c = Image1->canvas();
    c->pen.color = clBlue;
    c->pen.width = 3;
    c->pen.style = psSolid;
    c->moveTo(obrazx, 297);
    c->lineTo(obrazx, obrazy);
    // The image is upright wherever the object stands, so the barbs are always below the tip and
    // no direction has to be worked out.
    c->lineTo(obrazx - 11, obrazy + 15);
    c->moveTo(obrazx, obrazy);
    c->lineTo(obrazx + 11, obrazy + 15);
}

void TForm2::info() {
    // Sets a, f, acarka and z, which are printed below; the words need no calculation.
    prusecik();
    Canvas* c = Image1->canvas();
    c->font.color = clNavy;
    c->font.height = 20;
    c->textOut(120, 400, QStringLiteral("Obraz je:"));
    // Every image of a diverging lens is the same kind.
    c->font.color = clBlue;
    c->textOut(200, 400, QStringLiteral("zmenšený"));
    c->textOut(200, 420, QStringLiteral("vzpřímený"));
    c->textOut(200, 440, QStringLiteral("neskutečný"));
    c->font.color = clRed;
    c->textOut(370, 400, FloatToStr(a));
    c->textOut(370, 420, FloatToStr(acarka));
    c->textOut(370, 440, FloatToStr(f));
    c->textOut(370, 460, FloatToStr(z));
    c->textOut(340, 400, QStringLiteral("a="));
    c->textOut(340, 420, QStringLiteral("a`="));
    c->textOut(340, 440, QStringLiteral("f="));
    c->textOut(340, 460, QStringLiteral("Z="));
}

void TForm2::p1() {
    // spoctiP1() uses just objy and fx, so the image need not be found first.
    spoctiP1();
    Canvas* c = Image1->canvas();
    c->pen.color = clGreen;
    c->pen.width = 1;
    c->pen.style = psSolid;
    c->moveTo(objx, objy);
    c->lineTo(600, objy);
    // Leaves as if it came from F´: dashed back to F´, solid on beyond the lens.
    c->pen.style = psDash;
    c->moveTo(fx, 297);
    c->lineTo(600, objy);
    c->pen.style = psSolid;
    // Continues the line from F´ through the lens point up to y 20. With fx 400 and objy 197 it
    // rises 100 over 200 pixels, so the remaining 177 take 354 and it ends at x 954.
    c->lineTo(p1horx, 20);
}

void TForm2::p2() {
    spoctiP2();
    Canvas* c = Image1->canvas();
    c->pen.color = clRed;
    c->pen.width = 1;
    c->pen.style = psSolid;
    c->moveTo(objx, objy);
    // Passes the lens centre unbent, so a single line reaches y 550.
    c->lineTo(p2dolx, 550);
}

void TForm2::p3() {
    // Must precede spoctiP3(), which works from obrazy.
    prusecik();
    spoctiP3();
    Canvas* c = Image1->canvas();
    c->pen.color = clBlue;
    c->pen.width = 1;
    c->pen.style = psSolid;
    c->moveTo(objx, objy);
    // A ray aimed at F beyond the lens meets the lens at the height of the image tip, so obrazy
    // serves for both. With objx 400, fx 400 and objy 197 that height is y 247, halfway down from
    // the tip to F at x 800.
    c->lineTo(600, obrazy);
    c->lineTo(970, obrazy);
    c->pen.style = psDash;
    // The parallel ray carried back to the object's side, through the image tip.
    c->moveTo(600, obrazy);
    c->lineTo(10, obrazy);
    // Where the incident ray would have gone without the lens: on through F.
    c->pen.style = psDashDot;
    c->moveTo(600, obrazy);
    c->lineTo(p3dolx, 550);
}
