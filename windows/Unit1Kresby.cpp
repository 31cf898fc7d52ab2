// The converging-lens picture, back to front: bench, object, focal points, rays, image, panel.
#include "windows/Unit1.h"

#include "platform/numfmt.h"

using namespace platform;
using namespace Unit1;

// kresba() fills the whole background, so it must run first; whatever is drawn later covers what
// came before. The parts that need the image call prusecik() themselves, so each can be switched
// on without the others.
void TForm1::kresby() {
    kresba();
    kresbaobj();
    kresbaf();
    if (p1on == 1) p1();
    if (p2on == 1) p2();
    if (p3on == 1) p3();
    if (obrazon == 1) obraz();
    if (infoon == 1) info();
}

void TForm1::kresba() {
    Canvas* c = Image1->canvas();
    c->brush.color = clCream;
    c->fillRect(0, 0, 977, 585);
    c->pen.color = clBlack;
    c->pen.width = 1;
    c->pen.style = psSolid;
    // The optical axis lies at y 297, and y grows downward: a smaller objy is a taller object.
    c->moveTo(30, 297);
    c->lineTo(947, 297);
    // A converging lens: arrowheads pointing outward.
    c->pen.color = clNavy;
    c->pen.width = 3;
    c->moveTo(490, 583);
    c->lineTo(490, 10);
    c->moveTo(470, 30);
    c->lineTo(490, 10);
    c->lineTo(510, 30);
    c->moveTo(470, 563);
    c->lineTo(490, 583);
    c->lineTo(510, 563);
}

void TForm1::kresbaobj() {
    Canvas* c = Image1->canvas();
    c->pen.color = clRed;
    c->pen.width = 3;
    c->moveTo(objx, 297);
    c->lineTo(objx, objy);
    c->lineTo(objx - 11, objy + 15);
    c->moveTo(objx, objy);
    c->lineTo(objx + 11, objy + 15);
}

void TForm1::kresbaf() {
    Canvas* c = Image1->canvas();
    c->font.color = clNavy;
    c->font.height = 30;
    c->textOut(fx, 267, QStringLiteral("F"));
    // F´ mirrors F about the lens at x 490, hence 980 - fx: fx 290 puts it at 690.
    c->textOut(980 - fx, 267, QStringLiteral("F\u00B4"));
    c->pen.width = 3;
    c->pen.color = clNavy;
    c->ellipse(fx - 2, 295, fx + 2, 299);
    c->ellipse(978 - fx, 295, 982 - fx, 299);
}

void TForm1::prusecik() {
    // The qualified name reaches the calculation in the namespace; a plain prusecik() here would
    // call this method again without end.
    Unit1::prusecik();
}

void TForm1::obraz() {
    prusecik();
    Canvas* c = Image1->canvas();
    c->pen.color = clBlue;
    c->pen.width = 3;
    c->pen.style = psSolid;
    c->moveTo(obrazx, 297);
    c->lineTo(obrazx, obrazy);
    // hrot is 15 for an image beyond the lens, so the barbs sit above the tip of a downward arrow.
    // It is -15 for an image before the lens, which turns them below the tip of an upward one.
    c->lineTo(obrazx - 11, obrazy - hrot);
    c->moveTo(obrazx, obrazy);
    c->lineTo(obrazx + 11, obrazy - hrot);
}

void TForm1::info() {
    prusecik();
    txtacarka = FloatToStr(acarka);
    txtz = FloatToStr(z);
    // Sizes are compared in whole pixels, after truncation. With objx 90, fx 290 and objy 197 the
    // image tip falls at y 397, so d and h are both 100 and the image counts as equally large.
    const int d = std::abs(obrazy - 297);
    const int h = 297 - objy;
    if (d < h)
        txtvelikost = QStringLiteral("zmenšený");
    else if (d == h)
        txtvelikost = QStringLiteral("stejně velký");
    else
        txtvelikost = QStringLiteral("zvětšený");
    if (obrazy > 297) txtorientace = QStringLiteral("převrácený");
    if (obrazy < 297) txtorientace = QStringLiteral("vzpřímený");
    if (obrazx > 490) txtrealita = QStringLiteral("skutečný");
    if (obrazx < 490) txtrealita = QStringLiteral("neskutečný");
    if (objx == fx) {
        txtvelikost = QStringLiteral("obraz neexistuje");
        txtorientace.clear();
        txtrealita.clear();
        txtacarka = QStringLiteral("obraz neexistuje");
        txtz = QStringLiteral("obraz neexistuje");
    }

    Canvas* c = Image1->canvas();
    c->font.color = clNavy;
    c->font.height = 20;
    c->textOut(720, 50, QStringLiteral("Obraz je:"));
    c->font.color = clBlue;
    c->textOut(800, 50, txtvelikost);
    c->textOut(800, 70, txtorientace);
    c->textOut(800, 90, txtrealita);
    c->font.color = clRed;
    c->textOut(800, 130, FloatToStr(a));
    c->textOut(800, 150, txtacarka);
    c->textOut(800, 170, FloatToStr(f));
    c->textOut(800, 190, txtz);
    c->textOut(770, 130, QStringLiteral("a="));
    c->textOut(770, 150, QStringLiteral("a`="));
    c->textOut(770, 170, QStringLiteral("f="));
    c->textOut(770, 190, QStringLiteral("Z="));
}

void TForm1::p1() {
    prusecik();
    spoctiP1();
    Canvas* c = Image1->canvas();
    c->pen.color = clGreen;
    c->pen.width = 1;
    c->pen.style = psSolid;
    c->moveTo(objx, objy);
    c->lineTo(490, objy);
    // From the lens the ray runs through F´ down to y 550, which is 253 below the axis, the
    // distance spoctiP1() reckons with.
    c->lineTo(p1dolx, 550);
    if (obrazx >= 490) return;
    // A virtual image: the refracted ray extended back beyond the lens.
    c->pen.style = psDash;
    c->moveTo(490, objy);
    c->lineTo(p1horx, 20);
}

void TForm1::p2() {
    prusecik();
    spoctiP2();
    Canvas* c = Image1->canvas();
    c->pen.color = clRed;
    c->pen.width = 1;
    c->pen.style = psSolid;
    c->moveTo(objx, objy);
    // The ray through the lens centre is not bent, so one straight line from the object's tip to y
    // 550 is enough.
    c->lineTo(p2dolx, 550);
    if (obrazx >= 490) return;
    c->pen.style = psDash;
    c->moveTo(objx, objy);
    // For a virtual image the same line is carried back from the tip up to y 20, on the object's
    // side, where it meets the other extended rays.
    c->lineTo(p2horx, 20);
}

void TForm1::p3() {
    prusecik();
    spoctiP3();
    Canvas* c = Image1->canvas();
    c->pen.color = clBlue;
    c->pen.width = 1;
    if (objx < fx) {
        c->pen.style = psSolid;
        c->moveTo(objx, objy);
        // p3vyska is the height at which the ray through F meets the lens; from there it leaves
        // parallel to the axis.
        c->lineTo(490, p3vyska);
        c->lineTo(970, p3vyska);
    }
    if (objx == fx) {
        // No ray through F leaves an object standing in it; the flag returns with the next
        // change of the object or the focal point, or a click on the box.
        p3on = 0;
    }
    if (objx > fx) {
        // The object between F and the lens: the ray comes as if from F.
        c->pen.style = psDashDot;
        c->moveTo(fx, 297);
        c->lineTo(objx, objy);
        c->pen.style = psSolid;
        // The line goes on from the object's tip, where the dash-dotted part ended; only the pen
        // style has changed.
        c->lineTo(490, p3vyska);
        // The outgoing ray is left out when the image tip is as high as the lens's upper end, y
        // 10, or higher.
        if (obrazy > 10) c->lineTo(970, p3vyska);
        c->pen.style = psDash;
        // Carried back parallel to the axis, the ray passes through the tip of the virtual image,
        // give or take the truncation to pixels.
        c->moveTo(490, p3vyska);
        c->lineTo(10, p3vyska);
    }
}
