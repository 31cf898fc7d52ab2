// What the diverging lens draws: every canvas call of a redraw at the corners of the scroll
// bars' ranges, the magnification's rounding, the first opening and the picture in words.
#include "lenses.h"

#include <gtest/gtest.h>

using namespace ops;
using core::Diverging;

namespace {

// All three rays: their shape is the same in every scene, only the ends move.
Ops rays(const Scene& s, int p1End, int p2End, int obrazy, int p3End) {
    return {line(s.objx, s.objy, 600, s.objy, green, 1),
            line(s.fx, 297, 600, s.objy, green, 1, "dash"),
            line(600, s.objy, p1End, 20, green, 1),
            line(s.objx, s.objy, p2End, 550, red, 1),
            line(s.objx, s.objy, 600, obrazy, blue, 1),
            line(600, obrazy, 970, obrazy, blue, 1),
            line(600, obrazy, 10, obrazy, blue, 1, "dash"),
            line(600, obrazy, p3End, 550, blue, 1, "dashdot")};
}

// Every image of a diverging lens is the same kind; only the numbers change.
Ops panel(const std::array<std::string, 4>& numbers) {
    return ops::panel<Diverging>({"zmenšený", "vzpřímený", "neskutečný"}, numbers);
}

} // namespace

TEST(DivergingPicture, ScenesAcrossTheRanges) {
    struct Ends {
        int p1, p2, obrazx, obrazy, p3; // p1 at y 20, p2 and p3 at y 550
    };
    struct Case {
        const char* what;
        Scene scene;
        Ends ends;
        std::array<std::string, 4> numbers; // a, a`, f, Z
    };
    // clang-format off
    const Case cases[] = {
        {"object in F´", {400, 155, 400}, {790, 956, 500, 226, 1512}, {"200", "-100", "200", "0.5"}},
        {"nearest the lens", {580, 40, 560}, {603, 619, 587, 124, 698}, {"20", "-13", "40", "0.65"}},
        {"smallest far away", {40, 270, 50}, {5692, 5847, 323, 284, 11853}, {"560", "-277", "550", "0.49"}},
        {"farthest dash-dot end", {40, 270, 82}, {5396, 5847, 331, 285, 12039}, {"560", "-269", "518", "0.48"}},
        {"tip just above the axis", {40, 270, 558}, {988, 5847, 561, 296, 11268}, {"560", "-39", "42", "0.07"}},
    };
    // clang-format on
    Diverging lens;
    for (const Case& k : cases) {
        const Ends& e = k.ends;
        EXPECT_EQ(lines(draw(lens, k.scene)),
                  lines(bench<Diverging>(k.scene) + rays(k.scene, e.p1, e.p2, e.obrazy, e.p3) +
                        arrow(e.obrazx, e.obrazy, 15, blue) + panel(k.numbers)))
            << k.what;
    }
}

TEST(DivergingPicture, MagnificationRoundsHalfToEvenOnTheDoubles) {
    struct Case {
        int objx, fx;
        std::array<std::string, 4> numbers;
    };
    // clang-format off
    const Case cases[] = {
        {40, 184, {"560", "-238", "416", "0.42"}}, // exactly -42.5, to even
        {200, 54, {"400", "-230", "546", "0.57"}}, // -0.575 held just above, times 100 above -57.5
        {40, 560, {"560", "-37", "40", "0.07"}},   // the smallest
        {577, 94, {"23", "-22", "506", "0.96"}},   // the largest
    };
    // clang-format on
    Diverging lens;
    for (const Case& k : cases) {
        const Scene s{k.objx, 155, k.fx, false, false, false, false, true};
        EXPECT_EQ(lines(draw(lens, s)), lines(bench<Diverging>(s) + panel(k.numbers)))
            << k.objx << " " << k.fx;
    }
}

// The window is opened again and again: each time the scene comes from the scroll bars as they
// were left, and the flags stay.
TEST(DivergingPicture, EveryOpeningTakesTheScrollBarsAndKeepsTheFlags) {
    Diverging lens;
    static_cast<core::Scene&>(lens) = toCore({300, 155, 400, false, true, false, false, false});
    const core::Controls bars{200, 580, 50, true, false, true, true, true};
    core::Picture c;
    lens.FormActivate(bars, c);
    const Scene now{580, 110, 50, false, true, false, false, false};
    EXPECT_EQ(static_cast<const core::Scene&>(lens), toCore(now));
    EXPECT_EQ(lines(listed(c)), lines(draw(lens, now)));
}

TEST(DivergingDescription, SaysWhatThePictureShows) {
    struct Case {
        const char* what;
        Scene scene;
        char32_t separator;
        std::string said;
    };
    const std::string bench =
        "Rozptylka na optické lavici. Předmět: šipka vysoká 142 bodů, 300 bodů před čočkou. "
        "Ohnisko F´ 200 bodů před čočkou, ohnisko F 200 bodů za ní.";
    const Case cases[] = {
        {"first opening", Scene{300, 155, 400}.bare(), U'.', bench},
        {"central ray, image and panel, decimal comma",
         {300, 155, 400, false, true, false, true, true},
         U',',
         bench + " Paprsky: jdoucí středem. Obraz: šipka nahoru, 120 bodů před čočkou. Obraz je: "
                 "zmenšený, vzpřímený, neskutečný. a=300, a`=-120, f=200, Z=0,4."},
        {"everything on",
         {580, 40, 560},
         U'.',
         "Rozptylka na optické lavici. Předmět: šipka vysoká 257 bodů, 20 bodů před čočkou. "
         "Ohnisko F´ 40 bodů před čočkou, ohnisko F 40 bodů za ní. Paprsky: rovnoběžný, jdoucí "
         "středem, jdoucí ohniskem. Obraz: šipka nahoru, 13 bodů před čočkou. Obraz je: "
         "zmenšený, vzpřímený, neskutečný. a=20, a`=-13, f=40, Z=0.65."},
    };
    SeparatorGuard guard;
    for (const Case& k : cases) {
        core::setDecimalSeparator(k.separator);
        Diverging lens;
        draw(lens, k.scene);
        EXPECT_EQ(lens.popis({}), k.said) << k.what;
    }
}
