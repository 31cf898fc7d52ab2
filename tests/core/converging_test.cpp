// What the converging lens draws: every canvas call of a redraw, for scenes that take every
// branch of the image computation and the rays; the focal ray of an object in F; the picture
// in words.
#include "lenses.h"

#include <gtest/gtest.h>

using namespace ops;
using core::Converging;

namespace {

// Builds the panel's calls from its three words and four numbers, all passed as the text to be
// shown, so rounding and sign are pinned to the character. Where no image exists, orientation and
// reality are empty and the size, a` and Z carry the same phrase.
Ops panel(const std::string& size, const std::string& orientation, const std::string& reality,
          const std::string& a, const std::string& acarka, const std::string& f,
          const std::string& z) {
    return ops::panel<Converging>({size, orientation, reality}, {a, acarka, f, z});
}

// Spelt out here as expected text, so a changed wording in the panel fails these tests.
const std::string reduced = "zmenšený";
const std::string sameSize = "stejně velký";
const std::string enlarged = "zvětšený";
const std::string inverted = "převrácený";
const std::string upright = "vzpřímený";
const std::string real = "skutečný";
// The underscore is there because virtual is a C++ keyword.
const std::string virtual_ = "neskutečný";
const std::string noImage = "obraz neexistuje";

} // namespace

// Compares the whole list of calls in drawing order, so an extra, missing or misplaced call fails.
// Distances count from the lens at x 490, heights from the axis at y 297. For the virtual image a
// = 490 - 400 = 90 and f = 490 - 300 = 190, so a` = 90 * 190 / (90 - 190) = -171 and the tip's x
// is 490 - 171 = 319. Its height 142 * 171 / 90 = 269.8 is cut to 269, which gives y 297 - 269 =
// 28.
TEST(ConvergingPicture, ScenesDrawEveryBranch) {
    // Two rows differ in the focal ray's parallel part. With the object at 400 and F at 315 the
    // tip comes to y 6, above y 10, and the line to x 970 is missing. With them at 459 and 218 the
    // ray meets the lens at y 7, also above 10, yet the line is there: a` = 31 * 272 / (31 - 272)
    // is cut to -34, so the tip's height is 257 * 34 / 31, cut to 281, and its y is 16.
    struct Case {
        const char* what;
        // Object x, tip y and F's x, then the flags of the three rays, the image and the panel.
        // Flags left out count as ticked, so a scene of three numbers expects rays, arrow and
        // panel.
        Scene scene;
        // The order is ray 1 in green, ray 2 in red, ray 3 in blue, the image's arrow, the panel;
        // an unticked part drops out.
        Ops after; // what follows the bench
    };
    // With the object in F the arrow is still expected, at x 490 - 190 * 190 = -35610, while the
    // panel says there is no image. One pixel to either side a` jumps from 441 * 440 = 194040 to
    // -439 * 440 = -193160. Fractions are cut early: a = 440 and f = 161 give a` = 253.9, held as
    // 253, and Z is 253 / 440 = 0.575, shown as -0.57. An object 27 px high with an image of 27.96
    // px counts as the same size, though Z reads -1.04.
    const Case cases[] = {
        {"virtual image",
         {400, 155, 300},
         Ops{line(400, 155, 490, 155, green, 1), line(490, 155, 1020, 550, green, 1),
             line(490, 155, 310, 20, green, 1, "dash"), line(400, 155, 650, 550, red, 1),
             line(400, 155, 315, 20, red, 1, "dash"), line(300, 297, 400, 155, blue, 1, "dashdot"),
             line(400, 155, 490, 28, blue, 1), line(490, 28, 970, 28, blue, 1),
             line(490, 28, 10, 28, blue, 1, "dash")} +
             arrow(319, 28, 15, blue) +
             panel(enlarged, upright, virtual_, "90", "-171", "190", "1.9")},
        {"object in the focal point: no focal ray, no image",
         {300, 155, 300},
         Ops{line(300, 155, 490, 155, green, 1), line(490, 155, 1020, 550, green, 1),
             line(490, 155, 310, 20, green, 1, "dash"), line(300, 155, 828, 550, red, 1),
             line(300, 155, 120, 20, red, 1, "dash")} +
             arrow(-35610, -26683, 15, blue) +
             panel(noImage, "", "", "190", noImage, "190", noImage)},
        {"one pixel left of F: real image far right",
         {49, 40, 50},
         Ops{line(49, 40, 490, 40, green, 1), line(490, 40, 1365, 550, green, 1),
             line(49, 40, 924, 550, red, 1), line(49, 40, 490, 113377, blue, 1),
             line(490, 113377, 970, 113377, blue, 1)} +
             arrow(194530, 113377, -15, blue) +
             panel(enlarged, inverted, real, "441", "194040", "440", "-440")},
        {"one pixel right of F: virtual image far left",
         {51, 40, 50},
         Ops{line(51, 40, 490, 40, green, 1), line(490, 40, 1365, 550, green, 1),
             line(490, 40, 456, 20, green, 1, "dash"), line(51, 40, 922, 550, red, 1),
             line(51, 40, 17, 20, red, 1, "dash"), line(50, 297, 51, 40, blue, 1, "dashdot"),
             line(51, 40, 490, -112783, blue, 1),
             line(490, -112783, 10, -112783, blue, 1, "dash")} +
             // The tip: -257/439 held extended, times -193160, falls just short of 113080.
             arrow(-192670, -112782, 15, blue) +
             panel(enlarged, upright, virtual_, "439", "-193160", "440", "440")},
        {"extended precision: image tip at 42, the focal ray at 41",
         {270, 169, 50},
         Ops{line(270, 169, 490, 169, green, 1), line(490, 169, 1801, 550, green, 1),
             line(490, 169, -22, 20, green, 1, "dash"), line(270, 169, 924, 550, red, 1),
             line(270, 169, 14, 20, red, 1, "dash"), line(50, 297, 270, 169, blue, 1, "dashdot"),
             line(270, 169, 490, 41, blue, 1), line(490, 41, 970, 41, blue, 1),
             line(490, 41, 10, 41, blue, 1, "dash")} +
             arrow(50, 42, 15, blue) +
             panel(enlarged, upright, virtual_, "220", "-440", "440", "2")},
        {"12.5 rounds to even",
         {130, 155, 450, false, false, false, false, true},
         panel(reduced, inverted, real, "360", "45", "40", "-0.12")},
        {"0.575 is held just below",
         {50, 155, 329, false, false, false, false, true},
         panel(reduced, inverted, real, "440", "253", "161", "-0.57")},
        {"twice the focal length",
         {90, 155, 290, false, false, false, true, true},
         arrow(890, 439, -15, blue) + panel(sameSize, inverted, real, "400", "400", "200", "-1")},
        {"same size by truncation",
         {40, 270, 261, false, false, false, false, true},
         panel(sameSize, inverted, real, "450", "466", "229", "-1.04")},
        {"image tip above y 10: no parallel part of the focal ray",
         {400, 155, 315, true, false, true, false, false},
         {line(400, 155, 490, 155, green, 1), line(490, 155, 978, 550, green, 1),
          line(490, 155, 324, 20, green, 1, "dash"), line(315, 297, 400, 155, blue, 1, "dashdot"),
          line(400, 155, 490, 5, blue, 1), line(490, 5, 10, 5, blue, 1, "dash")}},
        {"the image tip, not the lens height, decides the parallel part",
         {459, 40, 218, false, false, true, false, false},
         {line(218, 297, 459, 40, blue, 1, "dashdot"), line(459, 40, 490, 7, blue, 1),
          line(490, 7, 970, 7, blue, 1), line(490, 7, 10, 7, blue, 1, "dash")}},
        {"smallest object, F farthest",
         {40, 270, 50},
         Ops{line(40, 270, 490, 270, green, 1), line(490, 270, 5054, 550, green, 1),
             line(40, 270, 4706, 550, red, 1), line(40, 270, 490, 1485, blue, 1),
             line(490, 1485, 970, 1485, blue, 1)} +
             arrow(20290, 1485, -15, blue) +
             panel(enlarged, inverted, real, "450", "19800", "440", "-44")},
        {"largest object nearest the lens, F nearest",
         {460, 40, 450},
         Ops{line(460, 40, 490, 40, green, 1), line(490, 40, 571, 550, green, 1),
             line(490, 40, 487, 20, green, 1, "dash"), line(460, 40, 519, 550, red, 1),
             line(460, 40, 458, 20, red, 1, "dash"), line(450, 297, 460, 40, blue, 1, "dashdot"),
             line(460, 40, 490, -731, blue, 1), line(490, -731, 10, -731, blue, 1, "dash")} +
             arrow(370, -731, 15, blue) +
             panel(enlarged, upright, virtual_, "30", "-120", "40", "4")},
        {"smallest object nearest the lens, F farthest",
         {460, 270, 50, true, true, true, false, false},
         {line(460, 270, 490, 270, green, 1), line(490, 270, 5054, 550, green, 1),
          line(490, 270, -3584, 20, green, 1, "dash"), line(460, 270, 771, 550, red, 1),
          line(460, 270, 183, 20, red, 1, "dash"), line(50, 297, 460, 270, blue, 1, "dashdot"),
          line(460, 270, 490, 269, blue, 1), line(490, 269, 970, 269, blue, 1),
          line(490, 269, 10, 269, blue, 1, "dash")}},
        {"largest object far away, F nearest",
         {40, 40, 450},
         Ops{line(40, 40, 490, 40, green, 1), line(490, 40, 571, 550, green, 1),
             line(40, 40, 932, 550, red, 1), line(40, 40, 490, 322, blue, 1),
             line(490, 322, 970, 322, blue, 1)} +
             arrow(533, 322, -15, blue) +
             panel(reduced, inverted, real, "450", "43", "40", "-0.1")},
    };
    // One lens serves all the scenes in turn, so state left by one would show in the next. The
    // object in F clears the focal ray's flag, and the scene after it expects that ray again.
    Converging lens;
    for (const Case& k : cases)
        EXPECT_EQ(lines(draw(lens, k.scene)), lines(bench<Converging>(k.scene) + k.after))
            << k.what;
}

// a = 360 and f = 40 give a` = 14400 / 320 = 45 and Z = -45 / 360 = -0.125. Binary floating point
// holds 0.125 exactly, so this is a true tie at two decimals and goes to the even digit, 2. The
// comma must not alter that.
TEST(ConvergingPicture, RoundingTieWithADecimalComma) {
    SeparatorGuard guard;
    core::setDecimalSeparator(U',');
    Converging lens;
    const Scene tie{130, 155, 450, false, false, false, false, true};
    EXPECT_EQ(
        lines(draw(lens, tie)),
        lines(bench<Converging>(tie) + panel(reduced, inverted, real, "360", "45", "40", "-0,12")));
}

TEST(ConvergingPicture, FocalRayInTheFocalPointDrawsNothingAndClearsItsFlag) {
    Converging lens;
    core::Picture c;
    // Drawn with no box ticked, so that the lens holds object and F both at 300 before p3 is
    // called on its own.
    draw(lens, {300, 155, 300, false, false, false, false, false}, c);
    // Set by hand, so the check below can tell a style left alone from one that p3 assigned.
    c.pen.style = core::psDashDot;
    const core::Point pos = c.penPos();
    // Both flags are raised after the drawing: p3on has to fall, and p1on shows that no other
    // ray's flag falls with it.
    lens.p3on = 1;
    lens.p1on = 1;
    // Drops the calls of the first drawing from the list. The pen's style and position were fixed
    // before this, so they must survive the clearing as well as the call.
    c.clear();
    lens.p3(c);
    EXPECT_EQ(listed(c), Ops{});
    EXPECT_EQ(lens.p3on, 0);
    EXPECT_EQ(lens.p1on, 1);
    // The pen ends up blue and 1 px wide although nothing is drawn; code that draws next must set
    // its own pen if it wants another.
    EXPECT_EQ(c.pen.color, core::clBlue);
    EXPECT_EQ(c.pen.width, 1);
    EXPECT_EQ(c.pen.style, core::psDashDot) << "the style stays as it was";
    EXPECT_EQ(c.penPos(), pos);
}

// The flag an object in F cleared comes back from the ticked box when the object or F moves,
// and only then.
TEST(ConvergingPicture, FocalRayReturnsWhenTheObjectOrFMoves) {
    Converging lens;
    // Assigns the Scene base of the lens alone, which changes the scene without a redraw.
    static_cast<core::Scene&>(lens) = toCore({300, 155, 400, false, false, true, false, false});
    // One set of controls runs through the steps: a step changes one field and the rest keep their
    // earlier values, so the steps depend on their order.
    core::Controls box;
    box.checkBox3 = true;
    // Through F (400, 297) to the lens, then parallel to the axis: the tip is at y 168 by then.
    const Ops focalRay = {line(300, 168, 490, 413, blue, 1), line(490, 413, 970, 413, blue, 1)};
    struct Step {
        const char* what;
        // A pointer to a member of the base class, so the handlers of different controls fit in
        // one table.
        void (core::Lens::*handler)(const core::Controls&, core::Canvas&);
        void (*set)(core::Controls&);
        int p3on;
        Ops after; // what follows the bench
    };
    // Object and F go from 300 and 400 to 400 and 400, flag 0; the size and the other box leave it
    // 0; then 300 and 400, flag 1; 300 and 300, flag 0; 300 and 400, flag 1. Size 142 puts the tip
    // at y 310 - 142 = 168, a height of 129, so the returning ray meets the lens at 297 + 129 * 90
    // / 100, cut to 413.
    const Step steps[] = {
        {"the object into F",
         &core::Lens::ScrollBar2Change,
         [](core::Controls& k) { k.scrollBar2 = 400; },
         0,
         {}},
        {"the size changes in F",
         &core::Lens::ScrollBar1Change,
         [](core::Controls& k) { k.scrollBar1 = 142; },
         0,
         {}},
        {"another box in F",
         &core::Lens::CheckBox1Click,
         [](core::Controls& k) { k.checkBox1 = false; },
         0,
         {}},
        {"the object out of F", &core::Lens::ScrollBar2Change,
         [](core::Controls& k) { k.scrollBar2 = 300; }, 1, focalRay},
        {"F onto the object",
         &core::Lens::ScrollBar3Change,
         [](core::Controls& k) { k.scrollBar3 = 300; },
         0,
         {}},
        {"F away from the object", &core::Lens::ScrollBar3Change,
         [](core::Controls& k) { k.scrollBar3 = 400; }, 1, focalRay},
    };
    for (const Step& k : steps) {
        k.set(box);
        // A new picture for each step, so the list holds the calls of this handler alone.
        core::Picture c;
        (lens.*k.handler)(box, c);
        EXPECT_EQ(lens.p3on, k.p3on) << k.what;
        const Scene now{lens.objx, lens.objy, lens.fx};
        EXPECT_EQ(lines(listed(c)), lines(bench<Converging>(now) + k.after)) << k.what;
    }
    // With the box clear, moving the object leaves the ray off.
    box.checkBox3 = false;
    // Raised so that the 0 below has to come from the handler. The object is at 300 and F at 400
    // here, so it is the clear box that turns the ray off, not an object in F.
    lens.p3on = 1;
    core::Picture c;
    lens.ScrollBar2Change(box, c);
    EXPECT_EQ(lens.p3on, 0);
}

// Neither the scene the lens held nor the controls passed in may show through: both are set away
// from the start-up values, with the boxes ticked, and the result is still 300, 155, 400 with
// nothing ticked.
TEST(ConvergingPicture, ActivationStartsFromTheStartUpScene) {
    Converging lens;
    static_cast<core::Scene&>(lens) = toCore({51, 40, 50});
    const core::Controls moved{200, 100, 300, true, true, true, true, true};
    core::Picture c;
    lens.FormActivate(moved, c);
    // bare() is needed because a Scene of three numbers has its boxes ticked.
    EXPECT_EQ(static_cast<const core::Scene&>(lens), toCore(Scene{300, 155, 400}.bare()));
    EXPECT_EQ(lines(listed(c)), lines(bench<Converging>({300, 155, 400})));
}

TEST(ConvergingDescription, SaysWhatThePictureShows) {
    struct Case {
        const char* what;
        Scene scene;
        char32_t separator;
        std::string said;
    };
    // Within this test the name hides the bench template of ops. The height is 297 - 155 = 142,
    // shared by the scenes below, while the distances vary and are added per case.
    const std::string bench = "Spojka na optické lavici. Předmět: šipka vysoká 142 bodů, ";
    const std::string startUp =
        bench + "190 bodů před čočkou. Ohnisko F 90 bodů před čočkou, ohnisko F´ 90 bodů za ní.";
    const std::string allRays = " Paprsky: rovnoběžný, jdoucí středem, jdoucí ohniskem.";
    const Case cases[] = {
        {"start-up", Scene{300, 155, 400}.bare(), U'.', startUp},
        {"everything on, decimal comma",
         {300, 155, 400},
         U',',
         startUp + allRays +
             " Obraz: šipka dolů, 171 bodů za čočkou. Obraz je: zmenšený, převrácený, skutečný. "
             "a=190, a`=171, f=90, Z=-0,9."},
        {"virtual image",
         {400, 155, 300},
         U'.',
         bench + "90 bodů před čočkou. Ohnisko F 190 bodů před čočkou, ohnisko F´ 190 bodů za ní." +
             allRays +
             " Obraz: šipka nahoru, 171 bodů před čočkou. Obraz je: zvětšený, vzpřímený, "
             "neskutečný. a=90, a`=-171, f=190, Z=1.9."},
        {"object in F with the focal ray ticked",
         {400, 155, 400},
         U'.',
         bench + "90 bodů před čočkou. Ohnisko F 90 bodů před čočkou, ohnisko F´ 90 bodů za ní." +
             " Paprsky: rovnoběžný, jdoucí středem, jdoucí ohniskem (předmět stojí v ohnisku, "
             "paprsek nevychází). Obraz neexistuje. Obraz je: obraz neexistuje. a=90, a`=obraz "
             "neexistuje, f=90, Z=obraz neexistuje."},
        {"object in F, focal ray not ticked",
         {400, 155, 400, true, true, false, false, false},
         U'.',
         bench + "90 bodů před čočkou. Ohnisko F 90 bodů před čočkou, ohnisko F´ 90 bodů za ní." +
             " Paprsky: rovnoběžný, jdoucí středem."},
        {"the central ray alone",
         {300, 155, 400, false, true, false, false, false},
         U'.',
         startUp + " Paprsky: jdoucí středem."},
    };
    SeparatorGuard guard;
    // For the start-up distances a = 190 and f = 90, so a` = 190 * 90 / 100 = 171 and Z = -171 /
    // 190 = -0.9, as the second case says.
    for (const Case& k : cases) {
        // Has to come before the drawing, because the panel's numbers are turned into text there.
        core::setDecimalSeparator(k.separator);
        Converging lens;
        draw(lens, k.scene); // the panel's words are written while it is drawn
        // The boxes are taken from the case and not from the lens: with the object in F the
        // drawing clears p3on, but the box stays ticked, and the text must name the focal ray and
        // say why it is absent.
        const Scene& s = k.scene;
        // The size bar runs against y: a tip at y 155 is the bar at 310 - 155 = 155, and a higher
        // arrow, with a smaller y, gives a larger value.
        const core::Controls boxes{310 - s.objy, s.objx,      s.fx,           s.p1on == 1,
                                   s.p2on == 1,  s.p3on == 1, s.obrazon == 1, s.infoon == 1};
        EXPECT_EQ(lens.popis(boxes), k.said) << k.what;
    }
}
