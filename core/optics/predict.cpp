// A pupil's prediction of the image, and how it compares with the image the lens forms.
#include "core/optics/predict.h"

#include "core/formats/text.h"
#include "core/optics/aids.h"
#include "core/optics/exact.h"
#include "core/optics/lens.h"
#include "core/optics/pointer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace core {

// Unknown leaves the switch and gets the text for a word not yet picked.
TextKey wordKey(Size size) {
    switch (size) {
    case Size::Enlarged:
        return "panel.enlarged";
    case Size::Reduced:
        return "panel.reduced";
    case Size::Same:
        return "panel.sameSize";
    case Size::Unknown:
        break;
    }
    return "predict.notPicked";
}

TextKey wordKey(Orientation orientation) {
    switch (orientation) {
    case Orientation::Inverted:
        return "panel.inverted";
    case Orientation::Upright:
        return "panel.upright";
    case Orientation::Unknown:
        break;
    }
    return "predict.notPicked";
}

TextKey wordKey(Reality reality) {
    switch (reality) {
    case Reality::Real:
        return "panel.real";
    case Reality::Virtual:
        return "panel.virtual";
    case Reality::Unknown:
        break;
    }
    return "predict.notPicked";
}

// Compares whole pixels: with objy 155 the object is 142 high, so an image tip at y 439 is Same
// and Inverted, and one pixel nearer the axis it is Reduced. An image tip on the axis leaves the
// orientation Unknown, and one level with the lens leaves the reality Unknown.
ImageWords convergingWords(int objy, int obrazx, int obrazy, int lensX) {
    ImageWords w;
    const int d = std::abs(obrazy - axisY);
    const int h = axisY - objy;
    w.size = d < h ? Size::Reduced : d == h ? Size::Same : Size::Enlarged;
    if (obrazy > axisY) w.orientation = Orientation::Inverted;
    if (obrazy < axisY) w.orientation = Orientation::Upright;
    if (obrazx > lensX) w.reality = Reality::Real;
    if (obrazx < lensX) w.reality = Reality::Virtual;
    return w;
}

// A throwaway lens runs prusecik on a copy of the scene, so the caller's own lens is not touched.
TrueImage trueImage(LensKind kind, const Scene& scene) {
    const std::unique_ptr<Lens> lens = makeLens(kind);
    static_cast<Scene&>(*lens) = scene;
    lens->prusecik();
    TrueImage t;
    // A converging lens forms no image with the object at its focal point; a diverging one always
    // does. The tip is filled in either way, so it means something only when exists is true.
    t.exists = kind == LensKind::Diverging || scene.objx != scene.fx;
    t.tip = {lens->obrazx, lens->obrazy};
    t.tipInPicture = t.exists && t.tip.x >= 0 && t.tip.x < pictureWidth && t.tip.y >= 0 &&
                     t.tip.y < pictureHeight;
    if (!t.exists)
        t.words.none = true;
    else if (kind == LensKind::Diverging)
        t.words = {Size::Reduced, Orientation::Upright, Reality::Virtual, false};
    else
        t.words = convergingWords(scene.objy, t.tip.x, t.tip.y, lensX(kind));
    return t;
}

Point predictedStart(LensKind lens) {
    return {lensX(lens), axisY - 60};
}

void Prediction::restart(LensKind lens) {
    shown = false;
    words = {};
    tip = predictedStart(lens);
}

// The last pixel is (976, 584), so a point at x 1000 ends at 976.
void Prediction::moveTip(Point p) {
    tip = Point{std::clamp(p.x, 0, pictureWidth - 1), std::clamp(p.y, 0, pictureHeight - 1)};
}

void Prediction::nudge(LensKind lens, int dx, int dy) {
    // With no tip yet, the step counts from the start position: 5 to the right by the converging
    // lens gives (495, 237).
    const Point from = tip.value_or(predictedStart(lens));
    moveTip({from.x + dx, from.y + dy});
}

// The reach is a square around the tip, not a circle: with reach 8, a press 8 px off both ways
// still counts.
bool reachesPredicted(const Prediction& prediction, Point p, int reach) {
    if (!prediction.on || !prediction.tip) return false;
    const Point t = *prediction.tip;
    return std::abs(p.x - t.x) <= reach && std::abs(p.y - t.y) <= reach;
}

void drawPredicted(Canvas& c, Point tip) {
    // Sets colour, width and style together, so nothing of the earlier pen carries over.
    c.pen = {clPredicted, 3, psSolid};
    // The barbs point the way the arrow does: up from the axis, or down below it.
    const int barbDy = tip.y <= axisY ? 15 : -15;
    c.moveTo(tip.x, axisY);
    c.lineTo(tip.x, tip.y);
    c.lineTo(tip.x - 11, tip.y + barbDy);
    c.moveTo(tip.x, tip.y);
    c.lineTo(tip.x + 11, tip.y + barbDy);
}

// Without an image the only right answer is none, and the distances stay 0. With one, picking none
// makes all three words wrong, whatever else was picked.
Verdict check(LensKind lens, const Scene& scene, const Prediction& prediction) {
    Verdict v;
    v.image = trueImage(lens, scene);
    const ImageWords& w = prediction.words;
    if (!v.image.exists) {
        v.wordsRight = w.none;
        v.right = v.wordsRight;
        return v;
    }
    const Point p = prediction.tip.value_or(predictedStart(lens));
    // The pixel distance decides tipClose: 6 across and 8 down give 10, just within the tolerance.
    // exactDistance serves the text in cm.
    v.distance = std::hypot(double(p.x - v.image.tip.x), double(p.y - v.image.tip.y));
    v.tipClose = v.distance <= predictTolerance;
    v.exactDistance = core::exactDistance(lens, scene, p);
    v.sizeRight = !w.none && w.size == v.image.words.size;
    v.orientationRight = !w.none && w.orientation == v.image.words.orientation;
    v.realityRight = !w.none && w.reality == v.image.words.reality;
    v.wordsRight = v.sizeRight && v.orientationRight && v.realityRight;
    // The predicted arrow cannot reach an image tip outside the picture, since moveTip keeps it
    // inside, so there the words alone decide.
    v.right = v.wordsRight && (!v.image.tipInPicture || v.tipClose);
    return v;
}

std::string feedback(const Verdict& v, const Prediction& prediction, bool inCm) {
    if (!v.image.exists)
        return std::string(prediction.words.none ? text("predict.noImageRight")
                                                 : text("predict.noImageWrong"));
    const long px = std::lround(v.distance);
    const std::string distance =
        inCm ? aids::inCm(double(v.exactDistance)) : formatText("aids.px", std::to_string(px));
    std::string line = v.image.tipInPicture ? formatText("predict.distance", distance)
                                            : formatText("predict.outside", distance);
    // With none picked the three words are not compared, and the line ends by saying that the
    // image exists.
    if (prediction.words.none) return line + " " + std::string(text("predict.imageExists"));
    std::vector<std::string> right, wrong;
    // A right word is given by itself, a wrong one together with the true word.
    const auto sort = [&](bool ok, TextKey picked, TextKey truth) {
        if (ok)
            right.emplace_back(text(picked));
        else
            wrong.push_back(formatText("predict.wrongWord", text(picked), text(truth)));
    };
    const ImageWords& w = prediction.words;
    const ImageWords& t = v.image.words;
    sort(v.sizeRight, wordKey(w.size), wordKey(t.size));
    sort(v.orientationRight, wordKey(w.orientation), wordKey(t.orientation));
    sort(v.realityRight, wordKey(w.reality), wordKey(t.reality));
    const std::string separator(text("describe.listSeparator"));
    if (!right.empty()) line += " " + formatText("predict.right", join(right, separator));
    if (!wrong.empty()) line += " " + formatText("predict.wrong", join(wrong, separator));
    return line;
}

} // namespace core
