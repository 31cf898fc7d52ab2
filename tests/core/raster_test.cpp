// What the drawing calls leave in the rendered pixels, pixel by pixel.
#include "core/picture/picture.h"
#include "core/picture/renderer.h"
#include "core/picture/textraster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>

using namespace core;

namespace {

// Draws on a canvas and compares the resulting pixels with sets of coordinates worked out by hand
// or by symmetry. Calls on a Drawn pile up until painted() or at() asks for its frame, which
// renders them over the earlier picture, so a test may draw, read and draw again. Blank supplies a
// white start, block() and mirrored() build the sets to compare with, and line() wraps one whole
// stroke. Colours are compared by their low 24 bits.
struct Point2 {
    int x_, y_;
    int x() const { return x_; }
    int y() const { return y_; }
    friend bool operator==(const Point2&, const Point2&) = default;
};
std::ostream& operator<<(std::ostream& o, const Point2& p) {
    return o << p.x_ << "," << p.y_;
}
struct Size2 {
    int w, h;
    int width() const { return w; }
    int height() const { return h; }
};
using Rgb = std::uint32_t;

// A picture whose calls are rendered, over what it showed before, whenever its pixels are read.
class Drawn : public Picture {
public:
    explicit Drawn(Size2 size) : r_(size.w, size.h) {}
    const Frame& frame() {
        // Without pixels yet the renderer runs even on an empty list, so that there is a bitmap to
        // read. Clearing the list afterwards keeps the next read from drawing the same calls
        // twice.
        if (!ops().empty() || !r_.frame().pixels.bits) r_.render(ops());
        clear();
        return r_.frame();
    }
    bool hasImage() const { return r_.frame().pixels.bits != nullptr; }
    int textWidth(std::string_view text) const { return core::textWidth(font.height, text); }

private:
    Renderer r_;
};

using Pixels = std::set<std::pair<int, int>>;

Point2 pos(const Drawn& c) {
    return {c.penPos().x, c.penPos().y};
}

// Does no bounds check, so x and y must lie inside the picture. The mask drops the top byte, which
// is why the tests mask the expected colour as well.
Rgb at(Drawn& c, int x, int y) {
    return c.frame().pixels.row(y)[x] & 0xffffff;
}

// Every pixel that differs from `background`, in `area` (right and bottom excluded) or the whole
// picture.
Pixels painted(Drawn& c, Rgb background = clWhite, Rect area = {}) {
    Pixels out;
    const PixelBuffer& im = c.frame().pixels;
    // An area given on purpose but empty also means the whole picture, not no pixels.
    if (area.isEmpty()) area = {0, 0, im.width, im.height};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if ((im.row(y)[x] & 0xffffff) != (background & 0xffffff)) out.insert({x, y});
    return out;
}

// Right and bottom are included here, unlike in fillRect and Rect: block(2, 3, 5, 7) is the 4 by 5
// pixels that fillRect(2, 3, 6, 8) paints.
Pixels block(int left, int top, int right, int bottom) {
    Pixels out;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            out.insert({x, y});
    return out;
}

// Turns the set half way round a centre given as twice its coordinates, so a centre between two
// pixels stays whole. For a stroke from 10,10 to 10,14 the sums are 20 and 24, and 9,9 lands on
// 11,15.
Pixels mirrored(const Pixels& p, int sumX, int sumY) {
    Pixels out;
    for (auto [x, y] : p)
        out.insert({sumX - x, sumY - y});
    return out;
}

// A fresh canvas that has drawn nothing but one white pixel.
struct Blank {
    Drawn c;
    explicit Blank(Size2 size = Size2{60, 60}) : c(size) {
        // The brush stays white after this, so a test whose fills are to show in painted() has to
        // choose another colour.
        c.brush.color = clWhite;
        c.fillRect(0, 0, 1, 1);
    }
};

Pixels line(Size2 size, int width, Point2 from, Point2 to) {
    Blank b(size);
    b.c.pen.color = clRed;
    b.c.pen.width = width;
    b.c.moveTo(from.x(), from.y());
    b.c.lineTo(to.x(), to.y());
    return painted(b.c);
}

} // namespace

TEST(Raster, BitmapIsMadeWhiteAtTheFirstDrawing) {
    Drawn c(Size2{977, 585});
    c.moveTo(5, 5);
    EXPECT_TRUE(c.ops().empty()) << "moving the pen draws nothing";
    c.brush.color = clCream;
    c.fillRect(10, 10, 20, 20);
    EXPECT_EQ(c.frame().pixels.width, 977);
    EXPECT_EQ(c.frame().pixels.height, 585);
    EXPECT_EQ(at(c, 0, 0), clWhite & 0xffffff);
    EXPECT_EQ(at(c, 976, 584), clWhite & 0xffffff);
    EXPECT_EQ(at(c, 10, 10), clCream & 0xffffff);
}

TEST(Raster, FillRectLeavesOutRightAndBottomEdges) {
    struct Case {
        int l, t, r, b;
        Pixels expected;
    };
    const Case cases[] = {
        {2, 3, 6, 8, block(2, 3, 5, 7)},
        {-5, -5, 3, 2, block(0, 0, 2, 1)},         // clipped at the top-left
        {57, 58, 100, 100, block(57, 58, 59, 59)}, // and at the bottom-right
        {4, 4, 4, 9, {}},                          // empty
        {0, 0, 60, 60, block(0, 0, 59, 59)},       // the whole picture
    };
    for (const Case& k : cases) {
        Blank b;
        b.c.brush.color = clCream;
        b.c.fillRect(k.l, k.t, k.r, k.b);
        EXPECT_EQ(painted(b.c), k.expected) << k.l << "," << k.t << "," << k.r << "," << k.b;
        // painted() tells that a pixel is not white but not which colour it has, so the colour is
        // checked separately.
        for (const auto& [x, y] : k.expected)
            ASSERT_EQ(at(b.c, x, y), clCream & 0xffffff);
    }
}

TEST(Raster, ThinLineLeavesOutItsEndPoint) {
    struct Case {
        Point2 from, to;
        Pixels expected;
    };
    // Leaving out the end makes direction matter: 2 to 8 paints x 2 to 7, while 8 to 2 paints x 8
    // down to 3. A line of no length has nothing left once its end is gone.
    const Case cases[] = {
        {{2, 5}, {8, 5}, block(2, 5, 7, 5)}, // left to right
        {{8, 5}, {2, 5}, block(3, 5, 8, 5)}, // right to left keeps its start
        {{4, 9}, {4, 3}, block(4, 4, 4, 9)}, // upward
        {{1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}}, {{6, 6}, {6, 6}, {}}, // nothing at all
    };
    for (const Case& k : cases) {
        Blank b;
        b.c.pen.color = clRed;
        b.c.moveTo(k.from.x(), k.from.y());
        b.c.lineTo(k.to.x(), k.to.y());
        EXPECT_EQ(painted(b.c), k.expected)
            << k.from.x() << "," << k.from.y() << " to " << k.to.x() << "," << k.to.y();
        // The pen stands on the end point though that pixel is unpainted, and rendering the frame
        // in painted() must not have moved it.
        EXPECT_EQ(pos(b.c), k.to);
    }
}

TEST(Raster, WideStrokeIsCentredWithRoundEndsWhicheverWay) {
    const Size2 size{60, 60};
    // A vertical or horizontal 3-px stroke covers its pixels and one more on every side.
    EXPECT_EQ(line(size, 3, {10, 10}, {10, 14}), block(9, 9, 11, 15));
    // Here the end point is covered, unlike with the thin line: x runs from 30 - 1 to 36 + 1 and y
    // from 9 to 11.
    EXPECT_EQ(line(size, 3, {30, 10}, {36, 10}), block(29, 9, 37, 11));

    struct Case {
        Point2 from, to;
    };
    // The slanted strokes have no pixel list; they are held to symmetry and to covering both ends.
    // For 40,20 to 33,35 the centre is 36.5,27.5, and mirrored() gets the sums 73 and 55.
    const Case cases[] = {
        {{10, 10}, {10, 14}}, {{30, 10}, {36, 10}}, {{20, 20}, {26, 26}},
        {{40, 20}, {33, 35}}, {{5, 50}, {45, 40}},
    };
    for (const Case& k : cases) {
        const Pixels forward = line(size, 3, k.from, k.to);
        const Pixels backward = line(size, 3, k.to, k.from);
        EXPECT_EQ(forward, backward) << "direction matters for " << k.from.x() << "," << k.from.y();
        EXPECT_EQ(forward, mirrored(forward, k.from.x() + k.to.x(), k.from.y() + k.to.y()))
            << "lopsided stroke " << k.from.x() << "," << k.from.y() << " to " << k.to.x() << ","
            << k.to.y();
        EXPECT_TRUE(forward.count({k.from.x(), k.from.y()}) && forward.count({k.to.x(), k.to.y()}));
    }
}

TEST(Raster, DashGapsArePaintedInTheBrushColour) {
    for (PenStyle style : {psDash, psDashDot}) {
        Blank b;
        b.c.brush.color = clCream;
        b.c.pen.color = clRed;
        b.c.pen.style = style;
        b.c.moveTo(2, 7);
        b.c.lineTo(52, 7);
        int ink = 0, gap = 0;
        for (int x = 2; x < 52; ++x) {
            const Rgb p = at(b.c, x, 7);
            ink += p == (clRed & 0xffffff);
            gap += p == (clCream & 0xffffff);
        }
        EXPECT_EQ(ink + gap, 50) << "every pixel of the line is ink or gap";
        EXPECT_GT(ink, 0);
        EXPECT_GT(gap, 0);
        EXPECT_EQ(at(b.c, 2, 7), clRed & 0xffffff) << "the pattern starts with a dash";
        // Gaps are cream and not white, so painted() counts them too and the set is the unbroken
        // line.
        EXPECT_EQ(painted(b.c), block(2, 7, 51, 7)) << "nothing off the line, end point left out";
    }
}

TEST(Raster, FocalDotIsSymmetricAndKeepsTheCurrentPoint) {
    Blank b(Size2{977, 585});
    b.c.brush.color = clCream;
    b.c.pen.color = clNavy;
    b.c.pen.width = 3;
    b.c.moveTo(7, 8);
    const int fx = 400;
    // The box is centred on 400,297, and the 3-px pen reaches one pixel past it on each side: x
    // 397 to 403, y 294 to 300. Of those 49 pixels the rounding leaves 37.
    b.c.ellipse(fx - 2, 295, fx + 2, 299);
    EXPECT_EQ(pos(b.c), (Point2{7, 8}));
    const Pixels dot = painted(b.c);
    EXPECT_EQ(dot, mirrored(dot, 2 * fx, 2 * 297)) << "centred on (fx, 297)";
    // Half-turn symmetry alone would admit a slanted shape. With left and right equal as well, top
    // and bottom must match too.
    Pixels flipped;
    for (auto [x, y] : dot)
        flipped.insert({2 * fx - x, y});
    EXPECT_EQ(dot, flipped) << "the same left and right";
    EXPECT_EQ(dot.size(), 37u) << "a round 7 x 7 dot";
    EXPECT_TRUE(dot.count({fx - 3, 297}) && dot.count({fx + 3, 297}) && dot.count({fx, 294}) &&
                dot.count({fx, 300}));
    EXPECT_EQ(at(b.c, fx, 297), clCream & 0xffffff) << "filled with the brush";
    EXPECT_EQ(at(b.c, fx + 3, 297), clNavy & 0xffffff) << "outlined with the pen";
}

TEST(Raster, TextFillsItsCellWithTheBrushAndMovesThePen) {
    struct Case {
        int height;
        const char* text;
    };
    const Case cases[] = {{20, "Obraz je:"}, {20, "-0.9"}, {30, "F\u00B4"}};
    for (const Case& k : cases) {
        Blank b(Size2{200, 80});
        b.c.brush.color = clCream;
        b.c.font.color = clNavy;
        b.c.font.height = k.height;
        EXPECT_EQ(cellHeight(k.height), k.height) << "the height is the whole character cell";
        const int width = b.c.textWidth(k.text);
        ASSERT_GT(width, 0);
        b.c.textOut(40, 20, k.text);
        EXPECT_EQ(pos(b.c), (Point2{40 + width, 20}));
        // The brush fills the cell behind the letters, so the painted set is a full rectangle; at
        // height 20 it takes rows 20 to 39.
        EXPECT_EQ(painted(b.c), block(40, 20, 40 + width - 1, 20 + k.height - 1))
            << k.text << ": the cell, and nothing outside it";
        int ink = 0;
        for (const auto& [x, y] : painted(b.c))
            ink += at(b.c, x, y) != (clCream & 0xffffff);
        EXPECT_GT(ink, 0) << "the letters are drawn";
    }
}

TEST(Raster, TextAtTheRightEdgeShowsWhatFits) {
    // The diverging lens puts its "F" label at 1200 - fx: from fx 223 down it lies beyond.
    for (int x : {976, 977, 1150}) {
        Blank b(Size2{977, 585});
        b.c.brush.color = clCream;
        b.c.font.height = 30;
        b.c.textOut(x, 267, "F");
        // Column 976 is the last of 977, so one column of the cell shows, over rows 267 to 267 +
        // 30 - 1. At 977 and 1150 the cell starts past the edge.
        EXPECT_EQ(painted(b.c), x == 976 ? block(976, 267, 976, 296) : Pixels{}) << x;
        // The pen advances by the full text width even when the text was cut off.
        EXPECT_EQ(pos(b.c), (Point2{x + b.c.textWidth("F"), 267}));
    }
}

TEST(Raster, EmptyTextPaintsNothing) {
    Blank b;
    b.c.brush.color = clCream;
    b.c.font.height = 20;
    b.c.textOut(10, 12, "");
    EXPECT_EQ(painted(b.c), Pixels{});
    EXPECT_EQ(pos(b.c), (Point2{10, 12}));
}

TEST(Raster, PanelLabelsFitBeforeTheirValues) {
    // Labels stand 30 px left of their values and are drawn after them.
    Drawn c(Size2{10, 10});
    c.font.height = 20;
    for (const char* label : {"a=", "a`=", "f=", "Z="})
        EXPECT_LT(c.textWidth(label), 30) << label;
}

TEST(Raster, FarOffSegmentsDrawExactlyTheirVisiblePart) {
    const Size2 size{60, 40};
    struct Case {
        int width;
        Point2 farFrom, farTo, nearFrom, nearTo; // the same line, the near one cut short
    };
    // The near ends still lie outside the picture, so a missing end point or a round end cannot
    // show. The slanted pairs share the line y = x / 2, as 68,34 and 70,35 do. With width 3, y =
    // -1 reaches row 0 and x = 60 reaches column 59.
    const Case cases[] = {
        {1, {-200000, 10}, {200000, 10}, {-5, 10}, {70, 10}},
        {1, {30, 200000}, {30, -200000}, {30, 50}, {30, -5}},
        {1, {-200000, -100000}, {200000, 100000}, {-2, -1}, {68, 34}},
        {3, {-200000, 10}, {200000, 10}, {-5, 10}, {70, 10}},
        {3, {30, 200000}, {30, -200000}, {30, 50}, {30, -5}},
        {3, {-200000, -100000}, {200000, 100000}, {-10, -5}, {70, 35}},
        // Just outside an edge: the stroke's width still reaches in.
        {3, {-200000, -1}, {200000, -1}, {-5, -1}, {70, -1}},
        {3, {60, -200000}, {60, 200000}, {60, -5}, {60, 50}},
    };
    for (const Case& k : cases) {
        const Pixels far = line(size, k.width, k.farFrom, k.farTo);
        // Two empty sets would compare equal, so the far line must show something first.
        EXPECT_FALSE(far.empty());
        EXPECT_EQ(far, line(size, k.width, k.nearFrom, k.nearTo))
            << k.width << " px from " << k.farFrom.x() << "," << k.farFrom.y();
    }
    // Wholly outside: nothing, whatever the pen.
    for (int width : {1, 3}) {
        EXPECT_EQ(line(size, width, {-200000, -5}, {200000, -5}), Pixels{});
        EXPECT_EQ(line(size, width, {490, -112783}, {10, -112783}), Pixels{});
        EXPECT_EQ(line(size, width, {194530, 297}, {194530, 113377}), Pixels{});
    }
}

TEST(Raster, PenBrushAndFontPersistBetweenCalls) {
    Blank b;
    Drawn& c = b.c;
    c.brush.color = clCream;
    c.pen.color = clRed;
    c.pen.width = 3;
    c.font.color = clNavy;
    c.font.height = 20;
    c.textOut(0, 40, "F");
    c.ellipse(40, 40, 44, 44);
    // Covers the upper half with cream, which is why cream is the background below; the area stops
    // at row 30 to keep the text and the dot out of the set.
    c.fillRect(0, 0, 60, 30);
    // Still the red 3-px pen, not the font's colour nor a thin pen.
    c.moveTo(10, 10);
    c.lineTo(10, 14);
    EXPECT_EQ(painted(c, clCream, Rect{0, 0, 60, 30}), block(9, 9, 11, 15));
    EXPECT_EQ(at(c, 10, 12), clRed & 0xffffff);
    EXPECT_EQ(at(c, 42, 42), clCream & 0xffffff) << "the dot is filled with the brush";
    EXPECT_EQ(c.pen.width, 3);
    EXPECT_EQ(c.font.color, clNavy);
    EXPECT_EQ(c.font.height, 20);
}
