// Practice series: the same seed gives the same five tasks everywhere, each a fair task of its
// case.
#include "core/optics/challenge.h"
#include "core/optics/predict.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using core::Case;
using core::LensKind;

// Pinned: the page's tests expect the same series from the same seeds (tests/browser).
TEST(Challenge, SeedsGiveTheSameSeriesOnEveryMachine) {
    // A task reads as case, lens, then the object's x, its tip's y and F's x. With the lens at x
    // 490, the first task of 2027 has the object 490 - 270 = 220 px away and F 490 - 390 = 100 px
    // away, and 220 > 2 * 100 makes it Beyond2F. Seeds 0 and 4294967295 are the two ends of the
    // 32-bit range.
    const struct {
        std::uint32_t seed, next;
        core::Series series;
    } cases[] = {
        {2027,
         4236590034u,
         {{{Case::Beyond2F, LensKind::Converging, {270, 177, 390}},
           {Case::InsideFocus, LensKind::Converging, {440, 157, 350}},
           {Case::Diverging, LensKind::Diverging, {410, 117, 510}},
           {Case::Between, LensKind::Converging, {270, 257, 370}},
           {Case::AtFocus, LensKind::Converging, {400, 177, 400}}}}},
        {0,
         3839455607u,
         {{{Case::Diverging, LensKind::Diverging, {450, 47, 470}},
           {Case::AtFocus, LensKind::Converging, {420, 237, 420}},
           {Case::Between, LensKind::Converging, {350, 187, 400}},
           {Case::InsideFocus, LensKind::Converging, {410, 207, 350}},
           {Case::At2F, LensKind::Converging, {350, 147, 420}}}}},
        {4294967295u,
         564117821u,
         {{{Case::Between, LensKind::Converging, {270, 237, 360}},
           {Case::AtFocus, LensKind::Converging, {340, 217, 340}},
           {Case::Diverging, LensKind::Diverging, {300, 167, 490}},
           {Case::InsideFocus, LensKind::Converging, {450, 127, 350}},
           {Case::At2F, LensKind::Converging, {230, 227, 360}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        EXPECT_EQ(core::challengeSeries(c.seed), c.series);
        EXPECT_EQ(core::nextSeed(c.seed), c.next);
    }
}

TEST(Challenge, EveryTaskIsAFairTaskOfItsCase) {
    // Both sets grow over the whole seed loop: the converging case a series lacks, and the index
    // where its diverging task stands. A single seed can show neither spread.
    std::set<Case> left;
    std::set<int> divergingAt;
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        SCOPED_TRACE(seed);
        const core::Series s = core::challengeSeries(seed);
        std::set<Case> cases;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const core::Task& t = s[i];
            cases.insert(t.kind);
            if (t.kind == Case::Diverging) divergingAt.insert(int(i));
            EXPECT_EQ(t.lens,
                      t.kind == Case::Diverging ? LensKind::Diverging : LensKind::Converging);
            // The permitted ranges are asked for by the task's own lens, as the two lenses stand
            // at different x.
            const core::ScrollBars bars = core::scrollBars(t.lens);
            EXPECT_TRUE(bars.poloha.contains(t.scene.objx) && bars.ohnisko.contains(t.scene.fx) &&
                        bars.velikost.contains(t.scene.objy));
            // The flags are added up, so a single box left ticked makes the sum differ from 0.
            EXPECT_EQ(t.scene.p1on + t.scene.p2on + t.scene.p3on + t.scene.obrazon + t.scene.infoon,
                      0);
            // Whole centimetres, read off the ruler.
            EXPECT_EQ((core::lensX(t.lens) - t.scene.objx) % 10, 0);
            EXPECT_EQ((core::lensX(t.lens) - t.scene.fx) % 10, 0);
            // Distances from the lens toward the object's side. For a Between task with the object
            // at 270 and F at 370, a = 220 and f = 120, and 120 < 220 < 240 holds.
            const int a = core::lensX(t.lens) - t.scene.objx, f = core::lensX(t.lens) - t.scene.fx;
            const core::TrueImage image = core::trueImage(t.lens, t.scene);
            const core::ImageWords& w = image.words;
            // AtFocus has no size or reality to compare, as it forms no image. The diverging task
            // has no relation of a to f to meet; its lens was checked above.
            switch (t.kind) {
            case Case::Beyond2F:
                EXPECT_GT(a, 2 * f);
                EXPECT_EQ(w.size, core::Size::Reduced);
                break;
            case Case::At2F:
                EXPECT_EQ(a, 2 * f);
                EXPECT_EQ(w.size, core::Size::Same);
                break;
            case Case::Between:
                EXPECT_TRUE(a > f && a < 2 * f);
                EXPECT_EQ(w.size, core::Size::Enlarged);
                break;
            case Case::AtFocus:
                EXPECT_EQ(a, f);
                break;
            case Case::InsideFocus:
                EXPECT_LT(a, f);
                EXPECT_EQ(w.reality, core::Reality::Virtual);
                break;
            case Case::Diverging:
                break;
            }
            // Where there is an image, all of its arrow is in the picture.
            EXPECT_EQ(image.exists, t.kind != Case::AtFocus);
            // Without an image there is no tip to place. The bounds are half-open: a tip at x 15
            // passes, one at pictureWidth - 15 fails.
            if (image.exists) {
                EXPECT_TRUE(image.tip.x >= 15 && image.tip.x < core::pictureWidth - 15 &&
                            image.tip.y >= 15 && image.tip.y < core::pictureHeight - 15);
            }
        }
        // Four of the five converging cases and the diverging lens, each once.
        ASSERT_EQ(cases.size(), 5u);
        // Five different cases in five tasks rule out a repeat, and with Diverging among them
        // exactly one converging case is missing, so a seed adds at most one entry to left.
        ASSERT_TRUE(cases.contains(Case::Diverging));
        for (Case c : {Case::Beyond2F, Case::At2F, Case::Between, Case::AtFocus, Case::InsideFocus})
            if (!cases.contains(c)) left.insert(c);
    }
    // Over many seeds each case is left out sometimes, and the diverging task comes anywhere.
    EXPECT_EQ(left.size(), 5u);
    // A series has the places 0 to 4, so five entries mean the diverging task stood at each of
    // them at least once.
    EXPECT_EQ(divergingAt.size(), 5u);
}

TEST(Challenge, SeedsAreWholeNumbersInRange) {
    const struct {
        const char* text;
        // An empty optional stands for refused text. 4294967295 is the largest 32-bit value, and
        // one more is refused instead of wrapping to 0. Leading zeros pass; a sign, a trailing
        // space, an exponent or no digits do not.
        std::optional<std::uint32_t> seed;
    } cases[] = {{"0", 0u},          {"42", 42u}, {"0042", 42u},      {"4294967295", 4294967295u},
                 {"4294967296", {}}, {"", {}},    {"-1", {}},         {"+1", {}},
                 {"1 ", {}},         {"1e3", {}}, {"99999999999", {}}};
    for (const auto& c : cases)
        EXPECT_EQ(core::parseSeed(c.text), c.seed) << c.text;
}

TEST(Challenge, ScoresEachTaskOnceAndEnds) {
    core::Challenge c = core::Challenge::start(2027);
    EXPECT_EQ(c.tasks, core::challengeSeries(2027));
    // Four right and one wrong tell the ways of scoring apart: if the second check replaced the
    // first the score would be 1, if both counted it would be 5.
    const bool answers[] = {true, false, true, true, true};
    for (bool right : answers) {
        ASSERT_FALSE(c.over());
        c.record(right);
        c.record(!right); // a second check of the same task counts for nothing
        c.advance();
    }
    EXPECT_TRUE(c.over());
    EXPECT_EQ(c.score(), 4);
    // The series has ended, so even a right answer must leave the score alone.
    c.record(true);
    EXPECT_EQ(c.score(), 4);
}

} // namespace
