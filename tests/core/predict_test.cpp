// A pupil's prediction: the checker against images worked out by hand, the feedback line, and
// what the picture hides until the prediction is shown.
#include "core/formats/numfmt.h"
#include "core/formats/scenefile.h"
#include "core/optics/cases.h"
#include "core/optics/lens.h"
#include "core/optics/predict.h"
#include "core/ui/language.h"
#include "tests/core/ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using core::ImageWords;
using core::LensKind;
using core::Orientation;
using core::Point;
using core::Prediction;
using core::Reality;
using core::Size;

constexpr LensKind conv = LensKind::Converging, div = LensKind::Diverging;
// "No image" is a choice of its own, carried by the fourth member. It differs from an empty
// ImageWords{}, where nothing has been picked: with a = f the first is right, while {} is reported
// as "nevybráno" for each of the three words.
constexpr ImageWords none{Size::Unknown, Orientation::Unknown, Reality::Unknown, true};
// These leave out the fourth member, so it takes its default, and they name just the combinations
// the hand-worked images below need.
constexpr ImageWords smallInvertedReal{Size::Reduced, Orientation::Inverted, Reality::Real},
    sameInvertedReal{Size::Same, Orientation::Inverted, Reality::Real},
    bigInvertedReal{Size::Enlarged, Orientation::Inverted, Reality::Real},
    bigUprightVirtual{Size::Enlarged, Orientation::Upright, Reality::Virtual},
    smallUprightVirtual{Size::Reduced, Orientation::Upright, Reality::Virtual};

// Leaves `shown` at its default. The checker and the feedback don't need it; the picture tests set
// it themselves.
Prediction predicted(Point tip, ImageWords words) {
    Prediction p;
    p.on = true;
    p.tip = tip;
    p.words = words;
    return p;
}

// Lens at 490 (converging) or 600 (diverging); a = lens - objx, f = lens - fx, y = 297 - objy.
// a' = af/(a-f) (converging), af/(a+f) before the lens (diverging); y' = y a'/a.
TEST(Prediction, CheckedAgainstImagesWorkedOutByHand) {
    // `right` needs the words and, when the image's tip lies in the picture, a distance of at most
    // 10 px; `wordsRight` ignores the distance. The limit applies to the unrounded value:
    // hypot(10, 1) = 10.05 fails although the sentence says 10 px. In the case out of the picture,
    // a' = 1100 and y' = -900 put the tip at (1590, 1197), which is 620 and 617 px from the arrow,
    // or 874.7, shown as 875. With no image the distance is 0.
    const struct {
        const char* what;
        LensKind lens;
        core::Scene scene;
        Prediction prediction;
        bool right, wordsRight;
        double distance;
        const char* feedback; // scale aid off
    } cases[] = {
        // a = 300, f = 100: a' = 150, y = 140, y' = -70: tip (640, 367).
        {"a > 2f, exact",
         conv,
         {190, 157, 390},
         predicted({640, 367}, smallInvertedReal),
         true,
         true,
         0,
         "Vrchol předpovědi je 0 px od vrcholu obrazu. Správně: zmenšený, převrácený, skutečný."},
        {"a > 2f, tip 1 cm off",
         conv,
         {190, 157, 390},
         predicted({646, 375}, smallInvertedReal),
         true,
         true,
         10,
         "Vrchol předpovědi je 10 px od vrcholu obrazu. Správně: zmenšený, "
         "převrácený, skutečný."},
        {"a > 2f, tip just over 1 cm off",
         conv,
         {190, 157, 390},
         predicted({650, 368}, smallInvertedReal),
         false,
         true,
         std::hypot(10.0, 1.0),
         "Vrchol předpovědi je 10 px od vrcholu obrazu. Správně: zmenšený, převrácený, "
         "skutečný."},
        // a = 2f = 200: a' = 200, y' = -120: (690, 417).
        {"a = 2f, enlarged picked",
         conv,
         {290, 177, 390},
         predicted({690, 417}, bigInvertedReal),
         false,
         false,
         0,
         "Vrchol předpovědi je 0 px od vrcholu obrazu. Správně: převrácený, skutečný. Chybně: "
         "zvětšený (je stejně velký)."},
        {"a = 2f",
         conv,
         {290, 177, 390},
         predicted({692, 415}, sameInvertedReal),
         true,
         true,
         std::hypot(2.0, 2.0),
         "Vrchol předpovědi je 3 px od vrcholu obrazu. Správně: stejně velký, převrácený, "
         "skutečný."},
        // a = 150, f = 100: a' = 300, y' = -180: (790, 477).
        {"f < a < 2f, nothing picked",
         conv,
         {340, 207, 390},
         predicted({790, 400}, {}),
         false,
         false,
         77,
         "Vrchol předpovědi je 77 px od vrcholu obrazu. Chybně: nevybráno (je zvětšený), "
         "nevybráno (je převrácený), nevybráno (je skutečný)."},
        // a = f: no image; only "obraz neexistuje" is right, wherever the arrow is.
        {"a = f, none picked",
         conv,
         {390, 207, 390},
         predicted({900, 20}, none),
         true,
         true,
         0,
         "Správně: obraz neexistuje, předmět stojí v ohnisku."},
        {"a = f, words picked",
         conv,
         {390, 207, 390},
         predicted({900, 20}, bigInvertedReal),
         false,
         false,
         0,
         "Chybně: obraz neexistuje, předmět stojí v ohnisku."},
        // a = 100, f = 150: a' = -300, y' = 180 up: (190, 117).
        {"a < f",
         conv,
         {390, 237, 340},
         predicted({195, 117}, bigUprightVirtual),
         true,
         true,
         5,
         "Vrchol předpovědi je 5 px od vrcholu obrazu. Správně: zvětšený, vzpřímený, "
         "neskutečný."},
        {"a < f, none picked",
         conv,
         {390, 237, 340},
         predicted({190, 117}, none),
         false,
         false,
         0,
         "Vrchol předpovědi je 0 px od vrcholu obrazu. Obraz přitom existuje."},
        // a = 110, f = 100: a' = 1100, beyond the picture: the words alone count.
        {"image out of the picture",
         conv,
         {380, 207, 390},
         predicted({970, 580}, bigInvertedReal),
         true,
         true,
         std::hypot(620.0, 617.0),
         "Vrchol obrazu je mimo obrázek, 875 px od předpovědi. Správně: zvětšený, převrácený, "
         "skutečný."},
        // Diverging, a = 300, f = 150: a' = 100 before the lens, y = 180, y' = 60: (500, 237).
        {"diverging",
         div,
         {300, 117, 450},
         predicted({500, 240}, smallUprightVirtual),
         true,
         true,
         3,
         "Vrchol předpovědi je 3 px od vrcholu obrazu. Správně: zmenšený, vzpřímený, "
         "neskutečný."},
        {"diverging, real picked",
         div,
         {300, 117, 450},
         predicted({500, 237}, {Size::Reduced, Orientation::Upright, Reality::Real}),
         false,
         false,
         0,
         "Vrchol předpovědi je 0 px od vrcholu obrazu. Správně: zmenšený, vzpřímený. Chybně: "
         "skutečný (je neskutečný)."},
        {"diverging, none picked",
         div,
         {300, 117, 450},
         predicted({500, 237}, none),
         false,
         false,
         0,
         "Vrchol předpovědi je 0 px od vrcholu obrazu. Obraz přitom existuje."},
    };
    // The separator is shared by the whole program, so the guard puts the old one back when the
    // test ends, and later tests don't inherit the comma.
    const ops::SeparatorGuard guard;
    core::setDecimalSeparator(U',');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const core::Verdict v = core::check(c.lens, c.scene, c.prediction);
        EXPECT_EQ(v.right, c.right);
        EXPECT_EQ(v.wordsRight, c.wordsRight);
        // The distance stays in unrounded pixels in the verdict; only the feedback line rounds it,
        // as with hypot(2, 2) = 2.83 shown as 3 px.
        EXPECT_DOUBLE_EQ(v.distance, c.distance);
        EXPECT_EQ(core::feedback(v, c.prediction, false), c.feedback);
    }
}

TEST(Prediction, FeedbackInCentimetresWithTheScaleAndEitherSeparator) {
    const ops::SeparatorGuard guard;
    const Prediction p = predicted({646, 379}, smallInvertedReal); // 12.6 px from (640, 367)
    // The arrow is 6 px right of the image's tip and 12 px below it: the root of 36 + 144 is 13.4
    // px, which at 10 px to the centimetre is shown as 1.3 cm.
    const core::Verdict v = core::check(conv, {190, 157, 390}, p);
    for (const auto& [separator, line] :
         {std::pair{U',', "Vrchol předpovědi je 1,3 cm od vrcholu obrazu."},
          std::pair{U'.', "Vrchol předpovědi je 1.3 cm od vrcholu obrazu."}}) {
        // The verdict was made before the separator was set and serves both rounds, because the
        // number becomes text only inside feedback().
        core::setDecimalSeparator(separator);
        // Compares just the opening sentence. The length is counted in bytes of UTF-8 on both
        // sides, so the accented letters don't upset the cut.
        EXPECT_EQ(core::feedback(v, p, true).substr(0, std::string(line).size()), line);
    }
}

// In cm the distance is to the image's tip by the lens equation, not to its pixel: with a = 5
// cm, f = 14 cm, y = 14 cm the tip is at (412.22, 79.22), 10.2 mm from (402, 79).
TEST(Prediction, FeedbackInCentimetresIsToTheExactTip) {
    const ops::SeparatorGuard guard;
    core::setDecimalSeparator(U',');
    const Prediction p = predicted({402, 79}, {});
    // Here a = 50 px and f = 140 px, so a' = 50 · 140 / (50 - 140) = -77.78 and the virtual tip
    // stands 217.78 px above the axis. Taken from the pixel, the distance would come out as 1.1 cm
    // instead of 1.
    const core::Verdict v = core::check(conv, {440, 157, 350}, p);
    EXPECT_TRUE(core::feedback(v, p, true).starts_with("Vrchol předpovědi je 1 cm od"))
        << core::feedback(v, p, true) << " pixel " << v.image.tip.x << ", " << v.image.tip.y;
    // The same verdict without the scale counts to the pixel the image is drawn at, so the two
    // units may differ slightly on purpose.
    EXPECT_TRUE(core::feedback(v, p, false).starts_with("Vrchol předpovědi je 11 px od"))
        << core::feedback(v, p, false);
}

TEST(Prediction, TheArrowStaysInThePictureAndStartsAtTheLens) {
    for (LensKind lens : {conv, div}) {
        Prediction p;
        p.on = true;
        p.restart(lens);
        // The arrow starts 60 px above the axis at y = 297, in the plane of the lens.
        EXPECT_EQ(p.tip, (Point{core::lensX(lens), 237}));
        // Each coordinate is clamped by itself: x stops at 0 while y still moves by the full 5 px,
        // from 237 to 242.
        p.nudge(lens, -5000, 5);
        EXPECT_EQ(p.tip, (Point{0, 242}));
        p.moveTip({2000, -3});
        EXPECT_EQ(p.tip, (Point{core::pictureWidth - 1, 0}));
        p.words = smallInvertedReal;
        p.shown = true;
        p.restart(lens);
        // Compares the whole struct, so the words and `shown` set just above must be gone while
        // `on` survives. A field that restart() forgets to reset shows up here once a test gives
        // it another value.
        EXPECT_EQ(p, ([&] {
                      Prediction fresh;
                      fresh.on = true;
                      fresh.tip = core::predictedStart(lens);
                      return fresh;
                  }()));
        // The reach is a square, not a circle: a press 8 px off in both directions is 11.3 px away
        // and still counts, while one 9 px off along a single axis does not.
        EXPECT_TRUE(core::reachesPredicted(p, {core::lensX(lens) + 8, 229}, core::predictReach));
        EXPECT_FALSE(core::reachesPredicted(p, {core::lensX(lens) + 9, 237}, core::predictReach));
    }
}

// What the predicted arrow adds: a grey 3-px arrow standing on the axis, barbs toward its foot.
ops::Ops arrowCalls(Point tip) {
    // A fresh picture holds no other calls, so the result can be appended as it stands to an
    // expected listing.
    core::Picture c;
    core::drawPredicted(c, tip);
    return core::listing(c.ops());
}

TEST(Prediction, ThePictureHidesTheImageUntilShown) {
    const core::Aids scaleAndSight{false, true, true, false};
    // For the converging lens a = 110 and f = 100, so the image falls 1100 px behind the lens. For
    // the diverging one a = 220 and f = 210 put it about 107 px before the lens.
    const core::Scene ticked{380, 207, 390, 1, 1, 1, 1, 1}; // image far out: the sight marker
    for (LensKind lens : {conv, div}) {
        SCOPED_TRACE(core::lensName(lens));
        core::Scene unticked = ticked;
        unticked.p1on = unticked.p2on = unticked.p3on = unticked.obrazon = unticked.infoon = 0;
        Prediction p = predicted({700, 400}, {});
        // Hidden: the bench, ruler and object with no ray, image, panel, values or marker.
        ops::Ops expected =
            core::listing(core::pictureOf(lens, unticked, {false, true, false, false}));
        // A text call is listed with its string last, so this finds the label "a=" that begins the
        // values. Everything from there on is cut, which relies on the values being drawn after
        // the bench, ruler and object.
        const auto values = std::find_if(expected.begin(), expected.end(),
                                         [](const auto& op) { return op.ends_with(" a="); });
        // Stops here if the label has changed; otherwise the erase would remove nothing and the
        // mismatch below would be harder to explain.
        ASSERT_NE(values, expected.end());
        expected.erase(values, expected.end());
        for (const std::string& op : arrowCalls({700, 400}))
            expected.push_back(op);
        // Takes `p` by reference and has every box ticked, so the hidden picture must leave things
        // out in spite of the boxes.
        const auto listed = [&] {
            return core::listing(core::pictureOf(lens, ticked, scaleAndSight, p));
        };
        EXPECT_EQ(listed(), expected);
        // Shown: the whole construction whatever the boxes, the arrow over it.
        p.shown = true;
        ops::Ops full = core::listing(core::pictureOf(lens, ticked, scaleAndSight));
        for (const std::string& op : arrowCalls({700, 400}))
            full.push_back(op);
        // The unticked scene is passed on purpose: showing the prediction has to override the
        // boxes, giving the same calls as the fully ticked scene and then the arrow.
        EXPECT_EQ(core::listing(core::pictureOf(lens, unticked, scaleAndSight, p)), full);
        // Off: as if there were none.
        p.on = false;
        // `shown` is still true at this point, so this also proves that `on` alone decides whether
        // a prediction has any effect.
        EXPECT_EQ(core::listing(core::pictureOf(lens, ticked, scaleAndSight, p)),
                  core::listing(core::pictureOf(lens, ticked, scaleAndSight)));
    }
}

TEST(Prediction, TheDescriptionLeavesTheImageOutWhileHidden) {
    for (LensKind lens : {conv, div}) {
        auto l = core::makeLens(lens);
        static_cast<core::Scene&>(*l) = {300, 155, 400, 1, 1, 1, 1, 1};
        core::Picture c;
        l->kresby(c);
        // The controls must describe the same scene as the lens: the first bar holds 310 - objy,
        // here 310 - 155 = 155, and the other two hold objx and fx directly.
        const core::Controls boxes{155, 300, 400, true, true, true, true, true};
        const std::string plain = l->described(boxes);
        EXPECT_EQ(plain, l->popis(boxes));
        l->prediction.on = true;
        // Redrawn after each change to the prediction and before described() is asked, so that the
        // text and the picture belong to the same state.
        l->kresby(c);
        const std::string hidden = l->described(boxes);
        EXPECT_EQ(hidden.find("Paprsky"), std::string::npos) << hidden;
        EXPECT_EQ(hidden.find("Obraz"), std::string::npos) << hidden;
        // The hidden text must be an exact beginning of the full one: the description is cut
        // short, not reworded.
        EXPECT_EQ(plain.substr(0, hidden.size()), hidden);
        l->prediction.shown = true;
        l->kresby(c);
        // The flags are summed to check all five at once. Drawing with the image hidden must not
        // clear them in the lens, or the user's choice would be lost afterwards.
        EXPECT_EQ(l->described(boxes), plain);
        // The boxes the user ticked are still what they were.
        EXPECT_EQ(l->p1on + l->p2on + l->p3on + l->obrazon + l->infoon, 5);
    }
}

// A ready-made case chosen while predicting gives nothing away, in its name either: no word
// of the panel's in any language.
TEST(Prediction, ReadyCasesNamedWithoutTheImage) {
    const core::TextKey words[] = {"panel.enlarged", "panel.reduced", "panel.sameSize",
                                   "panel.inverted", "panel.upright", "panel.real",
                                   "panel.virtual",  "panel.noImage"};
    for (std::string_view code : core::languageCodes())
        for (LensKind lens : {conv, div})
            for (const core::ReadyCase& c : core::readyCases(lens)) {
                const std::string_view name = core::textIn(code, c.predictKey);
                SCOPED_TRACE(std::string(code) + ": " + std::string(name));
                // An empty name would pass both checks below, since every text starts with it and
                // no word is found in it.
                EXPECT_FALSE(name.empty());
                // The object's place, as the full name starts.
                EXPECT_TRUE(core::textIn(code, c.key).starts_with(name));
                // The search covers each word in the same language as the name. An empty text for
                // a word would be found at position 0, so a blank translation fails here too.
                for (core::TextKey w : words)
                    EXPECT_EQ(name.find(core::textIn(code, w)), std::string_view::npos);
            }
}

} // namespace
