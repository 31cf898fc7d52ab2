/*
 * Checks drawThinLine pixel by pixel against a slow reference that works out each step of a line
 * on its own in 128-bit arithmetic. matchesReference draws a line both ways into two padded
 * canvases and compares them word by word, padding included. For lines of more than a million
 * steps the reference first bisects for the stretch near the buffer, so that lines across the
 * whole int range stay affordable. Hand-worked pixel lists stand beside it, so a mistake common to
 * both ways of drawing would still show.
 */
#include "core/picture/linerast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

using core::drawThinLine;
using core::PenStyle;
using core::PixelBuffer;

namespace {

// Background, ink and gap all differ, so a failing pixel tells a missed write from a wrong phase
// of the pattern.
constexpr std::uint32_t background = 0xFF101010u;
constexpr std::uint32_t ink = 0xFFAA0000u;
constexpr std::uint32_t gap = 0xFF00BB00u;
// Filler past the right edge of each row: a write there means a clipping or stride fault.
constexpr std::uint32_t padding = 0xDEADBEEFu;
// Makes the stride differ from the width; code that stepped rows by the width would land three
// words off on each further row.
constexpr int paddingWords = 3;

// pixelAt needs more than 64 bits: i and the shorter distance can each come close to 2^32, so
// twice their product can reach about 2^65.
__extension__ typedef __int128 Wide;

// A line covers its start point but not its end point, so equal ends draw nothing.
struct Line {
    int x1, y1, x2, y2;
};

std::string describe(const Line& l) {
    return "(" + std::to_string(l.x1) + "," + std::to_string(l.y1) + ")-(" + std::to_string(l.x2) +
           "," + std::to_string(l.y2) + ")";
}

// A picture with padding after each row. Pixels are addressed as y * stride + x, with the stride
// in words here but in bytes in the PixelBuffer.
struct Canvas {
    int width, height;
    int stride; // in words
    std::vector<std::uint32_t> words;

    Canvas(int w, int h) : width(w), height(h), stride(w + paddingWords) {
        words.assign(static_cast<std::size_t>(stride) * h, background);
        for (int y = 0; y < h; ++y)
            std::fill_n(words.begin() + y * stride + w, paddingWords, padding);
    }
    // The view points into words, so it is good only while this canvas lives and the vector is not
    // resized.
    PixelBuffer buffer() {
        return {words.data(), static_cast<std::ptrdiff_t>(stride * sizeof(std::uint32_t)), width,
                height};
    }
    // Does no bounds check; the caller keeps x and y inside the picture.
    std::uint32_t at(int x, int y) const { return words[static_cast<std::size_t>(y * stride + x)]; }
    // Drops whatever falls outside, which is all the clipping the reference has. It takes 64-bit
    // coordinates and never touches the padding.
    void set(std::int64_t x, std::int64_t y, std::uint32_t c) {
        if (x >= 0 && x < width && y >= 0 && y < height)
            words[static_cast<std::size_t>(y * stride + x)] = c;
    }
};

// Rule 1, computed independently for each step.
struct Pixel {
    std::int64_t x, y;
};

// The number of pixels in a line, the longer of its two distances. The subtraction is done in 64
// bits because INT_MAX - INT_MIN is 4294967295, too much for an int.
std::int64_t steps(const Line& l) {
    const std::int64_t adx = std::abs(std::int64_t{l.x2} - l.x1);
    const std::int64_t ady = std::abs(std::int64_t{l.y2} - l.y1);
    return std::max(adx, ady);
}

// The pixel of step i, from the start point outwards. It divides by the number of steps, so it
// must not be called for a line of zero length; loops that stop below n never do.
Pixel pixelAt(const Line& l, std::int64_t i) {
    const std::int64_t dx = std::int64_t{l.x2} - l.x1;
    const std::int64_t dy = std::int64_t{l.y2} - l.y1;
    const std::int64_t n = steps(l);
    const auto sign = [](std::int64_t v) { return v < 0 ? -1 : 1; };
    if (std::abs(dx) >= std::abs(dy)) {
        // Rounds i * |dy| / n to the nearest whole number, with ties going up. From (0,0) to
        // (4,1), step 1 gives (2 + 4) / 8 = 0 and step 2 gives (4 + 4) / 8 = 1. The sign is
        // applied only afterwards, so ties move away from the start in either direction.
        const auto q = static_cast<std::int64_t>((Wide{2} * i * std::abs(dy) + n) / (Wide{2} * n));
        return {l.x1 + sign(dx) * i, l.y1 + sign(dy) * q};
    }
    // The same with the axes exchanged. From (0,0) to (1,3), step 2 gives (4 + 3) / 6 = 1, the
    // pixel (1,2).
    const auto q = static_cast<std::int64_t>((Wide{2} * i * std::abs(dx) + n) / (Wide{2} * n));
    return {l.x1 + sign(dx) * q, l.y1 + sign(dy) * i};
}

// One period of 24 steps: a dash is 18 on and 6 off, a dash-dot is 9 on, 6 off, 3 on, 6 off.
const char* patternOf(PenStyle style) {
    switch (style) {
    case PenStyle::Solid:
        return "########################";
    case PenStyle::Dash:
        return "##################......";
    case PenStyle::DashDot:
        return "#########......###......";
    }
    return "";
}

std::uint32_t colourAt(PenStyle style, std::int64_t i) {
    // Only the step index counts, not the position. For a dash, step 17 is ink, 18 to 23 are gap
    // and 24 is ink again.
    return patternOf(style)[i % 24] == '#' ? ink : gap;
}

// Smallest i in [0, n] with pred(i) true, for pred false..false true..true.
std::int64_t firstTrue(std::int64_t n, const std::function<bool(std::int64_t)>& pred) {
    // The answer stays within lo..hi throughout. If pred holds nowhere below n the result is n,
    // and pred is never asked about n itself.
    std::int64_t lo = 0, hi = n;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (pred(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// Steps whose pixel is inside, found by bisection on each (monotonic) coordinate; widened by a
// margin so that an off-by-one here cannot hide a fault, since every pixel is still bounds-checked.
void visibleWindow(const Line& l, int width, int height, std::int64_t& from, std::int64_t& to) {
    const std::int64_t n = steps(l);
    from = 0;
    to = n;
    // A rising coordinate comes in when it reaches 0 and goes out when it reaches size; a falling
    // one does the reverse. firstTrue needs this split, as its condition may turn true only once
    // along the line.
    const auto clipAxis = [&](bool isX, std::int64_t size, bool rising) {
        const auto v = [&](std::int64_t i) { return isX ? pixelAt(l, i).x : pixelAt(l, i).y; };
        std::int64_t enter, leave;
        if (rising) {
            enter = firstTrue(n, [&](std::int64_t i) { return v(i) >= 0; });
            leave = firstTrue(n, [&](std::int64_t i) { return v(i) >= size; });
        } else {
            enter = firstTrue(n, [&](std::int64_t i) { return v(i) < size; });
            leave = firstTrue(n, [&](std::int64_t i) { return v(i) < 0; });
        }
        // Narrows the window to the steps inside on both axes. Where they do not overlap, from
        // ends up past to, and only the margin added below may leave a few steps.
        from = std::max(from, enter);
        to = std::min(to, leave);
    };
    clipAxis(true, width, l.x2 >= l.x1);
    clipAxis(false, height, l.y2 >= l.y1);
    from = std::max<std::int64_t>(0, from - 3);
    to = std::min(n, to + 3);
}

void referenceDraw(Canvas& c, const Line& l, PenStyle style) {
    const std::int64_t n = steps(l);
    std::int64_t from = 0, to = n;
    // Walking a line of four thousand million steps would take far too long. Shorter lines are
    // walked whole, so their result does not depend on the bisection.
    if (n > 1'000'000) visibleWindow(l, c.width, c.height, from, to);
    for (std::int64_t i = from; i < to; ++i) {
        const Pixel p = pixelAt(l, i);
        c.set(p.x, p.y, colourAt(style, i));
    }
}

::testing::AssertionResult matchesReference(const Line& l, PenStyle style, int width = 29,
                                            int height = 17) {
    // Both canvases start out identical, so after the two drawings a difference in any word,
    // padding included, is a fault. The first one found is reported.
    Canvas got(width, height), want(width, height);
    drawThinLine(got.buffer(), l.x1, l.y1, l.x2, l.y2, ink, gap, style);
    referenceDraw(want, l, style);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < got.stride; ++x)
            if (got.words[y * got.stride + x] != want.words[y * want.stride + x])
                return ::testing::AssertionFailure()
                       << describe(l) << " style " << static_cast<int>(style) << ": pixel (" << x
                       << "," << y << ") is " << std::hex << got.words[y * got.stride + x]
                       << ", expected " << want.words[y * want.stride + x];
    return ::testing::AssertionSuccess();
}

// Gap pixels count as well, since anything but the background is listed.
std::vector<std::pair<int, int>> inkedPixels(const Canvas& c) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (c.at(x, y) != background) out.emplace_back(x, y);
    return out;
}

} // namespace

// Hand-worked lines, independent of the reference: rounding to the nearest pixel, ties away
// from the start point, end pixel left out.
TEST(LineRast, SmallLinesHitTheExpectedPixels) {
    struct Case {
        Line line;
        std::vector<std::pair<int, int>> pixels; // in row order, as inkedPixels lists them
    };
    // The fourth line, (5,0) to (0,2), has n = 5: its steps round 0, 0.4, 0.8, 1.2 and 1.6 to rows
    // 0, 0, 1, 1, 2, giving x = 5, 4, 3, 2, 1. The list holds the same pixels sorted by row.
    const std::vector<Case> cases = {
        {{0, 0, 4, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {{4, 1, 0, 0}, {{1, 0}, {2, 0}, {3, 1}, {4, 1}}},
        {{0, 0, 1, 3}, {{0, 0}, {0, 1}, {1, 2}}},
        {{5, 0, 0, 2}, {{4, 0}, {5, 0}, {2, 1}, {3, 1}, {1, 2}}},
        {{0, 0, 3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {{2, 4, 2, 1}, {{2, 2}, {2, 3}, {2, 4}}},
        {{2, 2, 2, 2}, {}},
        {{3, 1, 4, 1}, {{3, 1}}},
    };
    for (const Case& c : cases) {
        Canvas canvas(8, 6);
        drawThinLine(canvas.buffer(), c.line.x1, c.line.y1, c.line.x2, c.line.y2, ink, gap,
                     PenStyle::Solid);
        EXPECT_EQ(inkedPixels(canvas), c.pixels) << describe(c.line);
    }
}

// The lines start at the centre of a 41 by 41 canvas and reach at most 15 away, so no clipping
// takes part and both end pixels can be read.
TEST(LineRast, AllOctantsDrawStartAndOmitEnd) {
    const int cx = 20, cy = 20;
    // Two slopes in each quadrant, one on either side of the diagonal, then the axes, the exact
    // diagonals where both distances tie, and some very short or nearly diagonal lines.
    const std::vector<std::pair<int, int>> ends = {
        {15, 4}, {4, 15}, {-4, 15}, {-15, 4}, {-15, -4}, {-4, -15}, {4, -15},   {15, -4},
        {15, 0}, {0, 15}, {-15, 0}, {0, -15}, {11, 11},  {-11, 11}, {-11, -11}, {11, -11},
        {1, 0},  {0, -1}, {1, 1},   {-1, 1},  {7, 6},    {-6, -7},
    };
    for (const auto& [ex, ey] : ends) {
        const Line l{cx, cy, cx + ex, cy + ey};
        Canvas c(41, 41);
        drawThinLine(c.buffer(), l.x1, l.y1, l.x2, l.y2, ink, gap, PenStyle::Solid);
        EXPECT_EQ(c.at(l.x1, l.y1), ink) << describe(l);
        EXPECT_EQ(c.at(l.x2, l.y2), background) << describe(l);
        EXPECT_TRUE(matchesReference(l, PenStyle::Solid, 41, 41));
    }
}

TEST(LineRast, ClippedLinesMatchReference) {
    const std::vector<Line> lines = {
        {-5, -5, 40, 30},                     // enters and leaves
        {-2000000000, 5, 2000000000, 7},      // huge, nearly horizontal
        {14, 300000, 3, -200000},             // steep from below
        {-200000, -200000, 200000, 200000},   // diagonal through the corner
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, // the widest diagonal
        {INT_MAX, INT_MIN, INT_MIN, INT_MAX},
        {INT_MIN, 3, INT_MAX, 9},
        {7, INT_MIN, 9, INT_MAX},
        {INT_MAX, 8, INT_MIN, 8},
        {-3, 3, 3, -3},                       // only the corner pixel (0,0)
        {26, -2, 31, 3},                      // clips the top-right corner
        {-10, -1, 40, -1},                    // just above
        {29, -10, 29, 40},                    // just right of the buffer
        {-10, 17, 40, 17},                    // just below
        {-50, 30, 30, -50},                   // wholly outside, past the corner
        {10, -5, 10, 30},                     // vertical through
        {40, 8, -12, 8},                      // horizontal, leftwards
        {28, 16, 28, 16},                     // zero length inside
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN}, // zero length outside
    };
    // All three styles are drawn, since clipping off the start must also leave the pattern at the
    // right step.
    for (const Line& l : lines)
        for (PenStyle s : {PenStyle::Solid, PenStyle::Dash, PenStyle::DashDot})
            EXPECT_TRUE(matchesReference(l, s));
    // Lines the canvas sends, on a canvas-sized picture.
    for (const Line& l :
         {Line{600, 296, 11268, 550}, Line{51, 40, 490, -112783}, Line{-200000, 300, 200000, 280}})
        for (PenStyle s : {PenStyle::Solid, PenStyle::Dash, PenStyle::DashDot})
            EXPECT_TRUE(matchesReference(l, s, 977, 585));
}

// Worked by hand: n = 4e9, |dy| = 2, so q = 1 for 1e9 <= i < 3e9, which covers x = 0..width-1.
TEST(LineRast, HugeLineLandsOnTheRoundedRow) {
    Canvas c(29, 17);
    drawThinLine(c.buffer(), -2000000000, 5, 2000000000, 7, ink, gap, PenStyle::Solid);
    // Column 0 is step 2000000000, where q = (8e9 + 4e9) / 8e9 = 1, so the row is 5 + 1 = 6.
    std::vector<std::pair<int, int>> want;
    for (int x = 0; x < 29; ++x)
        want.emplace_back(x, 6);
    EXPECT_EQ(inkedPixels(c), want);
}

// The phase counts steps from the start point of the call, also when the start is clipped off.
TEST(LineRast, PatternsPaintDashesAndGapsByStepIndex) {
    struct Case {
        PenStyle style;
        Line line;
    };
    // The lines are horizontal, so the step index is just the distance from the start. With the
    // start at x = -1000001, column 0 is step 1000001, which is 17 modulo 24: the last pixel of a
    // dash, with the gap beginning at column 1.
    const std::vector<Case> cases = {
        {PenStyle::Dash, {0, 0, 60, 0}},     {PenStyle::DashDot, {0, 0, 60, 0}},
        {PenStyle::Dash, {-7, 1, 60, 1}},    {PenStyle::DashDot, {-13, 2, 60, 2}},
        {PenStyle::DashDot, {70, 3, -5, 3}}, {PenStyle::Dash, {-1000001, 4, 60, 4}},
        {PenStyle::Solid, {-5, 5, 60, 5}},
    };
    for (const Case& c : cases) {
        Canvas canvas(64, 6);
        drawThinLine(canvas.buffer(), c.line.x1, c.line.y1, c.line.x2, c.line.y2, ink, gap,
                     c.style);
        const int y = c.line.y1;
        const int step = c.line.x2 > c.line.x1 ? 1 : -1;
        for (int x = 0; x < canvas.width; ++x) {
            // Multiplying by the direction makes i count up from the start for leftward lines too.
            // It is negative before the start, hence the test for i >= 0 ahead of the modulo.
            const std::int64_t i = (std::int64_t{x} - c.line.x1) * step;
            const std::int64_t n = std::abs(std::int64_t{c.line.x2} - c.line.x1);
            std::uint32_t want = background;
            if (i >= 0 && i < n) want = patternOf(c.style)[i % 24] == '#' ? ink : gap;
            ASSERT_EQ(canvas.at(x, y), want) << describe(c.line) << " at x=" << x;
        }
    }
}

// The pattern advances by one for each step, whatever the slope. The line from (3,-9) enters at
// row 0 on step 9, exactly where the first gap of the dash-dot begins.
TEST(LineRast, PatternsFollowStepsAlongSteepAndDiagonalLines) {
    for (const Line& l : {Line{3, -9, 12, 40}, Line{40, 50, -2, -10}, Line{-30, 0, 20, 50}})
        for (PenStyle s : {PenStyle::Dash, PenStyle::DashDot})
            EXPECT_TRUE(matchesReference(l, s, 31, 37));
}

TEST(LineRast, RandomLinesMatchReference) {
    // A fixed seed, so a failing case number stands for the same line on each run.
    std::mt19937_64 rng(20240611);
    const int w = 37, h = 23;
    // Gives a value from lo to hi, both included. The span is taken in 64 bits, as the whole int
    // range has 4294967296 values.
    const auto in = [&](std::int64_t lo, std::int64_t hi) {
        return static_cast<int>(lo + static_cast<std::int64_t>(rng() % std::uint64_t(hi - lo + 1)));
    };
    const PenStyle styles[] = {PenStyle::Solid, PenStyle::Dash, PenStyle::DashDot};
    // The kind of line goes by k % 4 and the style by k % 3; as 4 and 3 share no factor, each kind
    // meets each style.
    for (int k = 0; k < 20000; ++k) {
        Line l{};
        switch (k % 4) {
        case 0: // ends within three times the buffer size around it
            l = {in(-3 * w, 4 * w), in(-3 * h, 4 * h), in(-3 * w, 4 * w), in(-3 * h, 4 * h)};
            break;
        case 1: // one end near the buffer, the other far away
            l = {in(-2, w + 2), in(-2, h + 2), in(-2000000000, 2000000000),
                 in(-2000000000, 2000000000)};
            break;
        case 2: { // both ends far away, through a point near the buffer
            const int cx = in(-w, 2 * w), cy = in(-h, 2 * h);
            const int ex = in(-2000000000, 2000000000), ey = in(-2000000000, 2000000000);
            // The point (cx, cy) is the exact middle of the line. The ends reach 2000000074 at
            // most, which still fits an int.
            l = {cx - ex, cy - ey, cx + ex, cy + ey};
            break;
        }
        default: // anywhere in the int range
            l = {in(INT_MIN, INT_MAX), in(INT_MIN, INT_MAX), in(INT_MIN, INT_MAX),
                 in(INT_MIN, INT_MAX)};
            break;
        }
        // Stops at the first mismatch, which keeps a broken rasteriser from reporting thousands of
        // lines.
        ASSERT_TRUE(matchesReference(l, styles[k % 3], w, h)) << "case " << k;
    }
}
