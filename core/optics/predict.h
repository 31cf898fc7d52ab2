#pragma once

#include "core/optics/scene.h"
#include "core/picture/canvas.h"
#include "core/ui/texts.h"

#include <cstdint>
#include <optional>
#include <string>

namespace core {

// The three words of the info panel that say what the image is.
enum class Size { Unknown, Enlarged, Reduced, Same };
enum class Orientation { Unknown, Inverted, Upright };
enum class Reality { Unknown, Real, Virtual };

// The words a pupil picks, or the panel would show; `none` for "obraz neexistuje".
struct ImageWords {
    Size size = Size::Unknown;
    Orientation orientation = Orientation::Unknown;
    Reality reality = Reality::Unknown;
    bool none = false;
    friend bool operator==(const ImageWords&, const ImageWords&) = default;
};

// The words' texts in the table (the panel's own).
TextKey wordKey(Size size);
TextKey wordKey(Orientation orientation);
TextKey wordKey(Reality reality);

// The image a lens forms of a scene, as the panel describes it and the image arrow stands.
struct TrueImage {
    bool exists = false;
    ImageWords words;
    Point tip{}; // obrazx, obrazy
    bool tipInPicture = false;
};
TrueImage trueImage(LensKind lens, const Scene& scene);

// The panel's words for an image at (obrazx, obrazy) of an object with its tip at objy, on a
// converging lens at lensX (a diverging lens's images are all reduced, upright, virtual).
ImageWords convergingWords(int objy, int obrazx, int obrazy, int lensX);

// A prediction of the image: the predicted arrow, standing on the axis, and the words picked.
// In prediction mode the picture hides the rays, the image, the panel and the values the aids
// would give until the prediction is shown.
struct Prediction {
    bool on = false;    // the mode
    bool shown = false; // the construction revealed ("Ukázat")
    // The predicted arrow's tip, its foot below it on the axis; none drawn when empty.
    std::optional<Point> tip;
    ImageWords words;
    friend bool operator==(const Prediction&, const Prediction&) = default;

    // Whether the picture hides what gives the image away.
    bool hiding() const { return on && !shown; }
    // A new prediction for a changed scene: nothing picked, the arrow back where it starts.
    void restart(LensKind lens);
    // Moves the predicted tip by (dx, dy), kept inside the picture.
    void nudge(LensKind lens, int dx, int dy);
    // Puts the predicted tip at p, kept inside the picture.
    void moveTip(Point p);
};

// Where the predicted arrow starts: standing at the lens, so that it hints at no side.
Point predictedStart(LensKind lens);
// The step of an arrow key on the predicted arrow, and a fine one (with Ctrl).
inline constexpr int predictStep = 5, predictFineStep = 1;
// Reach of the pointer on the predicted arrow's tip; a finger needs more, as for the object.
inline constexpr int predictReach = 8;
// The predicted arrow's colour.
inline constexpr Color clPredicted = rgb(128, 128, 128);
// How close a predicted tip counts as right: 1 cm at 1 px = 1 mm.
inline constexpr int predictTolerance = 10;

// Whether a press at p is within reach of the predicted arrow's tip.
bool reachesPredicted(const Prediction& prediction, Point p, int reach);

// The predicted arrow, grey, as the object's arrow is drawn.
void drawPredicted(Canvas& c, Point tip);

// How a prediction compares with the image.
struct Verdict {
    TrueImage image;
    double distance = 0; // between the predicted and the true tip, in picture pixels (mm)
    std::int64_t exactDistance = 0; // to the image's tip by the lens equation, mm
    bool tipClose = false;
    bool sizeRight = false, orientationRight = false, realityRight = false;
    bool wordsRight = false; // all three words, or "obraz neexistuje" where there is none
    // The whole prediction: the words, and the tip within 1 cm where the image's tip is in
    // the picture.
    bool right = false;
};
Verdict check(LensKind lens, const Scene& scene, const Prediction& prediction);

// One line of feedback: how far the predicted tip is from the image's (cm when inCm, else
// px) and which words were right.
std::string feedback(const Verdict& verdict, const Prediction& prediction, bool inCm);

} // namespace core
