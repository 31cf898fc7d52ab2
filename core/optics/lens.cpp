/*
 * Runs what both lenses share: takes control values into the scene, redraws the picture and lays
 * out the panel. The handlers here store their value and call kresby, which goes through drawn to
 * steps, where the virtual methods of the concrete lens draw their parts in a fixed order. A
 * prediction overrides the scene's five flags for the length of a redraw or a description, and
 * PredictionFlags puts them back. Later steps paint over earlier ones, so their order is part of
 * the picture.
 */
#include "core/optics/lens.h"

#include "core/optics/converging.h"
#include "core/optics/diverging.h"
#include "core/picture/picture.h"
#include "core/ui/texts.h"

namespace core {

std::unique_ptr<Lens> makeLens(LensKind kind) {
    if (kind == LensKind::Diverging) return std::make_unique<Diverging>();
    return std::make_unique<Converging>();
}

std::vector<Op> pictureOf(LensKind kind, const Scene& scene, const Aids& aids,
                          const Prediction& prediction) {
    const std::unique_ptr<Lens> lens = makeLens(kind);
    // Assigning through Scene& copies the scene's fields alone; aids, prediction and the computed
    // values belong to Lens and stay as they were.
    static_cast<Scene&>(*lens) = scene;
    lens->aids = aids;
    lens->prediction = prediction;
    Picture picture;
    lens->kresby(picture);
    return picture.ops();
}

void Lens::ScrollBar1Change(const Controls& controls, Canvas& c) {
    // A higher bar position gives a smaller y and so a taller object: position 40 puts the tip at
    // 270, position 270 puts it at 40.
    objy = objyFromVelikost(controls.scrollBar1);
    kresby(c);
}

void Lens::ScrollBar2Change(const Controls& controls, Canvas& c) {
    objx = controls.scrollBar2;
    kresby(c);
}

void Lens::ScrollBar3Change(const Controls& controls, Canvas& c) {
    fx = controls.scrollBar3;
    kresby(c);
}

void Lens::CheckBox1Click(const Controls& controls, Canvas& c) {
    p1on = controls.checkBox1 ? 1 : 0;
    kresby(c);
}

void Lens::CheckBox2Click(const Controls& controls, Canvas& c) {
    p2on = controls.checkBox2 ? 1 : 0;
    kresby(c);
}

void Lens::CheckBox3Click(const Controls& controls, Canvas& c) {
    p3on = controls.checkBox3 ? 1 : 0;
    kresby(c);
}

void Lens::CheckBox4Click(const Controls& controls, Canvas& c) {
    obrazon = controls.checkBox4 ? 1 : 0;
    kresby(c);
}

void Lens::CheckBox5Click(const Controls& controls, Canvas& c) {
    infoon = controls.checkBox5 ? 1 : 0;
    kresby(c);
}

namespace {

// The five flags as a prediction has the picture drawn, put back when done: none while it
// hides the image, all once it is shown.
class PredictionFlags {
public:
    // kept_ copies the Scene part of the lens before the body changes the flags. With the mode off
    // nothing is changed, and putting the copy back has no effect.
    PredictionFlags(Lens& lens) : lens_(lens), kept_(lens) {
        if (!lens.prediction.on) return;
        const int on = lens.prediction.shown ? 1 : 0;
        lens.p1on = lens.p2on = lens.p3on = lens.obrazon = lens.infoon = on;
    }
    // Restores the whole scene, not just the flags, so a change to objx, objy or fx made during
    // its lifetime is lost. It also runs when drawing throws.
    ~PredictionFlags() { static_cast<Scene&>(lens_) = kept_; }
    PredictionFlags(const PredictionFlags&) = delete;
    PredictionFlags& operator=(const PredictionFlags&) = delete;

private:
    Lens& lens_;
    Scene kept_;
};

} // namespace

void Lens::kresby(Canvas& c) {
    if (!prediction.on) return drawn(c);
    {
        const PredictionFlags flags(*this);
        drawn(c);
    }
    // Drawn on c itself after the redraw, so the arrow lies on top and the wide-lines aid does not
    // touch it.
    if (prediction.tip) drawPredicted(c, *prediction.tip);
}

std::string Lens::described(const Controls& controls) {
    if (!prediction.on) return popis(controls);
    const PredictionFlags flags(*this);
    if (prediction.shown) return popis(controls);
    // The boxes are cleared along with the flags, so a popis that reads either one leaves the
    // image out.
    Controls unticked = controls;
    unticked.checkBox1 = unticked.checkBox2 = unticked.checkBox3 = unticked.checkBox4 =
        unticked.checkBox5 = false;
    return popis(unticked);
}

void Lens::drawn(Canvas& c) {
    if (!aids.lines) return steps(c, nullptr);
    aids::WideLines wide(c);
    steps(wide, &wide);
    wide.finish();
}

// The redraw's steps on `c`, the aids' marks on `plain` beneath it, never widened.
void Lens::steps(Canvas& c, aids::WideLines* wide) {
    Canvas& plain = wide ? wide->inner() : c;
    kresba(c);
    if (aids.scale) {
        aids::ruler(plain, aidScene());
    }
    kresbaobj(c);
    kresbaf(c);
    if (aids.twoF) {
        aids::twoF(plain, aidScene());
    }
    if (p1on == 1) {
        if (wide) wide->startRay(1);
        p1(c);
    }
    if (p2on == 1) {
        if (wide) wide->startRay(2);
        p2(c);
    }
    if (p3on == 1) {
        if (wide) wide->startRay(3);
        p3(c);
    }
    if (wide) wide->startRay(0);
    if (obrazon == 1) obraz(c);
    if (infoon == 1) info(c);
    // The values and the sight would give the image away, so both wait while a prediction hides
    // it; the ruler and the twoF marks do not. imageValues is set when either the image or the
    // panel is on.
    if ((aids.scale || aids.sight) && !prediction.hiding()) {
        AidScene s = aidScene();
        s.imageValues = obrazon == 1 || infoon == 1;
        if (aids.scale && valuesBlock) aids::valuesInCm(plain, s);
        if (aids.sight) aids::sight(plain, s, aids.scale);
    }
}

void Lens::bench(Canvas& c, int x, bool headsOut) {
    c.brush.color = clCream;
    // This fill covers the whole picture, so it has to come before everything else in a redraw.
    c.fillRect(0, 0, pictureWidth, pictureHeight);
    c.pen.color = clBlack;
    c.pen.width = 1;
    c.pen.style = psSolid;
    c.moveTo(30, 297);
    c.lineTo(947, 297);
    c.pen.color = clNavy;
    c.pen.width = 3;
    // The shaft ends where the arrowheads meet it: at their tips when they point out, at their
    // backs when they point in.
    const int top = headsOut ? 10 : 30, bottom = headsOut ? 583 : 563;
    // With heads out the upper tip is at y 10 and its barbs end 20 px lower, at 30. With heads in
    // the two swap: the tip is at 30 and the barbs end above it, at 10. Either way the lens spans
    // 10 to 583.
    const int backTop = headsOut ? 30 : 10, backBottom = headsOut ? 563 : 583;
    c.moveTo(x, bottom);
    c.lineTo(x, top);
    c.moveTo(x - 20, backTop);
    c.lineTo(x, top);
    c.lineTo(x + 20, backTop);
    c.moveTo(x - 20, backBottom);
    c.lineTo(x, bottom);
    c.lineTo(x + 20, backBottom);
}

void Lens::kresbaobj(Canvas& c) {
    arrow(c, clRed, objx, objy, 15);
}

void Lens::arrow(Canvas& c, Color color, int x, int tipY, int barbDy) {
    c.pen.color = color;
    c.pen.width = 3;
    c.moveTo(x, 297);
    c.lineTo(x, tipY);
    c.lineTo(x - 11, tipY + barbDy);
    c.moveTo(x, tipY);
    c.lineTo(x + 11, tipY + barbDy);
}

void Lens::focalPoints(Canvas& c, std::string_view nearLabel, int farX, std::string_view farLabel) {
    axisMarks(c, fx, nearLabel, farX, farLabel);
}

void axisMarks(Canvas& c, int nearX, std::string_view nearLabel, int farX,
               std::string_view farLabel) {
    c.font.color = clNavy;
    c.font.height = 30;
    c.textOut(nearX, 267, nearLabel);
    c.textOut(farX, 267, farLabel);
    c.pen.width = 3;
    c.pen.color = clNavy;
    c.ellipse(nearX - 2, 295, nearX + 2, 299);
    c.ellipse(farX - 2, 295, farX + 2, 299);
}

void Lens::rayPen(Canvas& c, Color color) {
    c.pen.color = color;
    c.pen.width = 1;
    c.pen.style = psSolid;
}

void Lens::panel(Canvas& c, const PanelLayout& at, const PanelTexts& t) {
    c.font.color = clNavy;
    c.font.height = 20;
    c.textOut(at.headingX, at.top, text("panel.heading"));
    c.font.color = clBlue;
    c.textOut(at.wordsX, at.top, t.velikost);
    c.textOut(at.wordsX, at.top + 20, t.orientace);
    c.textOut(at.wordsX, at.top + 40, t.realita);
    c.font.color = clRed;
    const int y = at.valuesTop;
    c.textOut(at.valuesX, y, t.a);
    c.textOut(at.valuesX, y + 20, t.acarka);
    c.textOut(at.valuesX, y + 40, t.f);
    c.textOut(at.valuesX, y + 60, t.z);
    // The labels keep the red of the values and share their rows, 20 px apart.
    c.textOut(at.labelsX, y, text("panel.a"));
    c.textOut(at.labelsX, y + 20, text("panel.aImage"));
    c.textOut(at.labelsX, y + 40, text("panel.f"));
    c.textOut(at.labelsX, y + 60, text("panel.z"));
}

} // namespace core
