// The picture at 2, 3 or 4 device pixels per picture pixel: the same drawing in picture
// coordinates, but lines, dots and text drawn at the device resolution, not blown up.
#include "core/picture/linerast.h"
#include "core/picture/renderer.h"
#include "core/picture/textraster.h"
#include "core/picture/wideraster.h"
#include "platform/colors.h"
#include "platform/image.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace platform;
using core::drawCircle;
using core::drawScaledThinLine;
using core::drawThinLine;
using core::drawWideLine;
using core::PenStyle;
using core::PixelBuffer;

namespace {

__extension__ typedef __int128 Wide;

constexpr std::uint32_t background = 0xFF101010u, ink = 0xFFAA0000u, gap = 0xFF00BB00u;
// Past the right end of each row: a write there is a clipping fault.
constexpr std::uint32_t padding = 0xDEADBEEFu;
constexpr int paddingWords = 2;

struct Line {
    int x1, y1, x2, y2;
};

std::string describe(const Line& l, int scale) {
    return "(" + std::to_string(l.x1) + "," + std::to_string(l.y1) + ")-(" + std::to_string(l.x2) +
           "," + std::to_string(l.y2) + ") at scale " + std::to_string(scale);
}

struct Buffer {
    int w, h, stride;
    std::vector<std::uint32_t> px;
    Buffer(int width, int height)
        : w(width), h(height), stride(width + paddingWords), px(std::size_t(stride) * height) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < stride; ++x)
                px[std::size_t(y) * stride + x] = x < w ? background : padding;
    }
    PixelBuffer view() { return {px.data(), std::ptrdiff_t(stride) * 4, w, h}; }
    std::uint32_t at(int x, int y) const { return px[std::size_t(y) * stride + x]; }
    void set(std::int64_t x, std::int64_t y, std::uint32_t c) {
        if (x >= 0 && x < w && y >= 0 && y < h) px[std::size_t(y) * stride + x] = c;
    }
    std::vector<std::string> art() const {
        std::vector<std::string> rows;
        for (int y = 0; y < h; ++y) {
            std::string r;
            for (int x = 0; x < w; ++x)
                r += at(x, y) == background ? '.' : at(x, y) == ink ? '#' : '-';
            rows.push_back(r);
        }
        return rows;
    }
};

Wide floorDiv(Wide a, Wide b) {
    return a / b - (a % b != 0 && a < 0);
}

// The scaled thin line read straight off its definition: device column j of the steps (j - (s-1)/2
// device pixels along from the start pixel's centre) gets the s pixels across whose centre is
// nearest the exact line, ties away from the start; the pattern advances once per picture step.
// Only the columns near the buffer are walked, so huge lines are cheap.
void referenceScaled(Buffer& b, const Line& l, int s, PenStyle style) {
    const std::int64_t dx = std::int64_t{l.x2} - l.x1, dy = std::int64_t{l.y2} - l.y1;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t n = std::max(std::abs(dx), std::abs(dy)),
                       m = std::min(std::abs(dx), std::abs(dy));
    if (n == 0) return;
    const int du = (xMajor ? dx : dy) > 0 ? 1 : -1, dv = (xMajor ? dy : dx) >= 0 ? 1 : -1;
    const std::int64_t u0 = std::int64_t{xMajor ? l.x1 : l.y1} * s + (du > 0 ? 0 : s - 1);
    const std::int64_t v = std::int64_t{xMajor ? l.y1 : l.x1} * s;
    const std::int64_t size = xMajor ? b.w : b.h;
    // Columns u0 + du * j within a column of the buffer's edges.
    const std::int64_t a = du > 0 ? -1 - u0 : u0 - size, c = du > 0 ? size - u0 : u0 + 1;
    const char* pattern = style == PenStyle::Solid  ? "########################"
                          : style == PenStyle::Dash ? "##################......"
                                                    : "#########......###......";
    for (std::int64_t j = std::max<std::int64_t>(0, a); j <= std::min(n * s - 1, c); ++j) {
        const std::int64_t q = std::int64_t(floorDiv(Wide(2 * j + 1 - s) * m + n, Wide{2} * n));
        const std::int64_t start = v + dv * q, u = u0 + du * j;
        const std::uint32_t colour = pattern[(j / s) % 24] == '#' ? ink : gap;
        for (int k = 0; k < s; ++k)
            xMajor ? b.set(u, start + k, colour) : b.set(start + k, u, colour);
    }
}

::testing::AssertionResult sameAsReference(const Line& l, int s, PenStyle style, int w = 31,
                                           int h = 19) {
    Buffer got(w, h), want(w, h);
    drawScaledThinLine(got.view(), l.x1, l.y1, l.x2, l.y2, s, ink, gap, style);
    referenceScaled(want, l, s, style);
    if (got.px == want.px) return ::testing::AssertionSuccess();
    auto out = ::testing::AssertionFailure() << describe(l, s) << "\n";
    const auto g = got.art(), r = want.art();
    for (int y = 0; y < h; ++y)
        out << g[std::size_t(y)] << "  " << r[std::size_t(y)] << "\n";
    return out;
}

std::vector<Line> randomLines(std::uint64_t seed, int count, int w, int h) {
    std::mt19937_64 rng(seed);
    auto in = [&](std::int64_t lo, std::int64_t hi) {
        return int(lo + std::int64_t(rng() % std::uint64_t(hi - lo + 1)));
    };
    std::vector<Line> out;
    for (int k = 0; k < count; ++k) {
        if (k % 3 == 2) // through or past the buffer from far away
            out.push_back({in(-300000, 300000), in(-300000, 300000), in(-5, w), in(-5, h)});
        else
            out.push_back({in(-w, 2 * w), in(-h, 2 * h), in(-w, 2 * w), in(-h, 2 * h)});
    }
    return out;
}

const Line extremeLines[] = {
    {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
    {INT_MAX, INT_MIN, INT_MIN, INT_MAX},
    {INT_MIN, 3, INT_MAX, 9},
    {7, INT_MIN, 9, INT_MAX},
    {INT_MAX, 8, INT_MIN, 8},
    {-2000000000, 5, 2000000000, 7},
};

TEST(ScaledThinLine, AtScaleOneIsTheThinLine) {
    std::vector<Line> lines = randomLines(11, 3000, 29, 17);
    lines.insert(lines.end(), std::begin(extremeLines), std::end(extremeLines));
    for (const Line& l : lines)
        for (PenStyle style : {PenStyle::Solid, PenStyle::Dash, PenStyle::DashDot}) {
            Buffer got(29, 17), want(29, 17);
            drawScaledThinLine(got.view(), l.x1, l.y1, l.x2, l.y2, 1, ink, gap, style);
            drawThinLine(want.view(), l.x1, l.y1, l.x2, l.y2, ink, gap, style);
            ASSERT_EQ(got.px, want.px) << describe(l, 1);
        }
}

// Worked by hand: each device column gets `scale` pixels across, stepping smoothly.
TEST(ScaledThinLine, SmallLinesHitTheExpectedDevicePixels) {
    struct Case {
        Line line;
        int scale;
        std::vector<std::string> art;
    };
    const Case cases[] = {
        {{0, 0, 2, 1}, 2, {"##....", "####..", "..##..", "......"}},
        {{0, 1, 2, 0}, 2, {"......", "..##..", "####..", "##...."}},
        {{2, 0, 0, 0}, 2, {"..####", "..####"}}, // leftwards: from the start pixel's far side
        {{0, 0, 1, 2}, 2, {"##..", "##..", ".##.", ".##.", "....", "...."}},
        {{0, 0, 2, 2}, 2, {"#.....", "##....", ".##...", "..##..", "...#..", "......"}},
        {{0, 0, 2, 1}, 3, {"##....", "####..", "######", "..####", "....##", "......"}},
        {{1, 2, 1, 0}, 2, {"......", "......", "..##..", "..##..", "..##..", "..##.."}},
    };
    for (const Case& c : cases) {
        Buffer b(int(c.art[0].size()), int(c.art.size()));
        drawScaledThinLine(b.view(), c.line.x1, c.line.y1, c.line.x2, c.line.y2, c.scale, ink, gap,
                           PenStyle::Solid);
        EXPECT_EQ(b.art(), c.art) << describe(c.line, c.scale);
    }
}

TEST(ScaledThinLine, MatchesItsDefinitionClippedAndDashed) {
    for (int s : {2, 3, 4}) {
        std::vector<Line> lines = randomLines(std::uint64_t(s), 1500, 31, 19);
        lines.insert(lines.end(), std::begin(extremeLines), std::end(extremeLines));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const PenStyle style = PenStyle(i % 3);
            ASSERT_TRUE(sameAsReference(lines[i], s, style));
        }
    }
}

TEST(ScaledThinLine, DashesAndGapsAreScaleTimesAsLong) {
    for (int s : {2, 3}) {
        for (PenStyle style : {PenStyle::Dash, PenStyle::DashDot}) {
            Buffer b(60 * s, s);
            drawScaledThinLine(b.view(), 0, 0, 60, 0, s, ink, gap, style);
            // Lengths of the runs of one colour along the line.
            std::vector<int> runs{1};
            for (int x = 1; x < b.w; ++x) {
                for (int y = 0; y < s; ++y)
                    ASSERT_EQ(b.at(x, y), b.at(x, 0));
                if (b.at(x, 0) == b.at(x - 1, 0))
                    ++runs.back();
                else
                    runs.push_back(1);
            }
            const std::vector<int> one =
                style == PenStyle::Dash ? std::vector{18, 6} : std::vector{9, 6, 3, 6};
            std::vector<int> want;
            for (int used = 0; used < 60;)
                for (int r : one)
                    if (used < 60) want.push_back(std::min(r, 60 - used) * s), used += r;
            EXPECT_EQ(runs, want) << "scale " << s;
            EXPECT_EQ(b.at(0, 0), ink);
        }
    }
}

// Within width / 2 of the segment between the centres of the end pixels, in device pixels.
bool insideScaledStroke(int u, int v, const Line& l, int width, int s) {
    const long double c = (s - 1) / 2.0L, ax = l.x1 * (long double)s + c,
                      ay = l.y1 * (long double)s + c, bx = l.x2 * (long double)s + c,
                      by = l.y2 * (long double)s + c;
    const long double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    long double t = ((u - ax) * dx + (v - ay) * dy) / len2;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    const long double qx = ax + t * dx - u, qy = ay + t * dy - v;
    const long double w = (long double)width * s;
    return 4 * (qx * qx + qy * qy) <= w * w * (1 + 1e-15L);
}

TEST(ScaledWideLine, CoversExactlyTheDevicePixelsNearTheSegment) {
    for (int s : {2, 3, 4}) {
        const std::vector<Line> lines = randomLines(100 + std::uint64_t(s), 600, 20, 15);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Line l = lines[i];
            // Along a column or a row, as the lens and the arrows' shafts are.
            if (i % 5 == 1) l.x2 = l.x1;
            if (i % 5 == 2) l.y2 = l.y1;
            const int width = i % 2 ? 3 : 1 + 2 * int(i % 3);
            Buffer b(20 * s, 15 * s);
            drawWideLine(b.view(), l.x1, l.y1, l.x2, l.y2, width, ink, s);
            for (int v = 0; v < b.h; ++v)
                for (int u = 0; u < b.stride; ++u) {
                    const bool want = u < b.w && (l.x1 != l.x2 || l.y1 != l.y2) &&
                                      insideScaledStroke(u, v, l, width, s);
                    ASSERT_EQ(b.at(u, v) == ink, want) << "device pixel " << u << "," << v << " of "
                                                       << describe(l, s) << " width " << width;
                }
        }
    }
    // Ends beyond any picture: the band across the buffer, no more.
    Buffer b(40, 12);
    drawWideLine(b.view(), INT_MIN, 2, INT_MAX, 2, 3, ink, 2);
    for (int v = 0; v < b.h; ++v)
        EXPECT_EQ(b.at(17, v) == ink, v >= 2 && v <= 7) << "row " << v;
    for (int s : {1, 2, 4}) {
        Buffer d(12 * s, 12 * s);
        drawWideLine(d.view(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, 3, ink, s);
        for (int k = 0; k < d.w; ++k) {
            EXPECT_EQ(d.at(k, k), ink) << "on the diagonal at scale " << s;
            EXPECT_NE(d.at(k, (k + d.w / 2) % d.w), ink) << "off the diagonal at scale " << s;
        }
    }
}

// A picture rendered at `scale` whenever its pixels are read.
class Canvas : public core::Picture {
public:
    explicit Canvas(QSize size) : r_(size.width(), size.height()) {}
    void setScale(int scale) { scale_ = scale; }
    int scale() const { return r_.frame().scale; }
    QSize size() const { return {r_.width(), r_.height()}; }
    int textWidth(std::string_view text) const { return core::textWidth(font.height, text); }
    QImage image() {
        const core::PixelBuffer& p = r_.render(ops(), scale_).pixels;
        clear();
        QImage out = QImage(reinterpret_cast<const uchar*>(p.bits), p.width, p.height,
                            p.strideBytes, QImage::Format_RGB32)
                         .copy();
        out.setDevicePixelRatio(r_.frame().scale);
        return out;
    }

private:
    core::Renderer r_;
    int scale_ = 1;
};

// A canvas rendered at `scale`, so far all white.
struct ScaledCanvas {
    Canvas c;
    ScaledCanvas(int scale, QSize size = QSize(60, 40)) : c(size) {
        c.setScale(scale);
        c.brush.color = clWhite;
        c.fillRect(0, 0, 1, 1);
        c.image();
    }
    // The device pixels not white, as a bounding box, and their count.
    QRect inked(int* count = nullptr) {
        const QImage im = c.image();
        QRect box;
        int n = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                if ((im.pixel(x, y) & 0xffffff) != (clWhite & 0xffffff))
                    box |= QRect(x, y, 1, 1), ++n;
        if (count) *count = n;
        return box;
    }
};

TEST(ScaledCanvas, BitmapHasTheScaleInDevicePixelsAndRatio) {
    struct Case {
        int asked, made;
    };
    // Beyond the renderer's most (8, for a page zoomed in on a phone) the most.
    for (const Case& k : {Case{1, 1}, Case{2, 2}, Case{4, 4}, Case{0, 1}, Case{9, 8}}) {
        ScaledCanvas s(k.asked, QSize(977, 585));
        EXPECT_EQ(s.c.scale(), k.made);
        EXPECT_EQ(s.c.size(), QSize(977, 585)) << "coordinates stay picture pixels";
        EXPECT_EQ(s.c.image().size(), QSize(977, 585) * k.made);
        EXPECT_EQ(s.c.image().devicePixelRatio(), k.made);
    }
}

TEST(ScaledCanvas, PictureOperationsCoverTheirDevicePixels) {
    ScaledCanvas s(2);
    s.c.pen.color = clRed;
    // A vertical 1-px line: two device columns, fully inked, its end pixel's two rows left out.
    s.c.moveTo(10, 5);
    s.c.lineTo(10, 12);
    int count = 0;
    EXPECT_EQ(s.inked(&count), QRect(20, 10, 2, 14));
    EXPECT_EQ(count, 28);
    EXPECT_EQ(s.c.penPos(), (core::Point{10, 12}));

    ScaledCanvas wide(2);
    wide.c.pen.width = 3;
    wide.c.moveTo(30, 10);
    wide.c.lineTo(30, 20);
    EXPECT_EQ(wide.inked(&count).width(), 6) << "a 3-px stroke is 6 device pixels wide";
    EXPECT_EQ(wide.inked().left(), 58);
    EXPECT_EQ(wide.c.image().pixel(58, 40) & 0xffffff, clBlack & 0xffffff);

    ScaledCanvas fill(3);
    fill.c.brush.color = clCream;
    fill.c.fillRect(4, 5, 7, 6);
    EXPECT_EQ(fill.inked(&count), QRect(12, 15, 9, 3));
    EXPECT_EQ(count, 27);
}

TEST(ScaledCanvas, FocalDotIsRoundAndCentredOnItsPixel) {
    const int fx = 30, fy = 20;
    for (int scale : {2, 3}) {
        ScaledCanvas s(scale);
        s.c.brush.color = clCream;
        s.c.pen.color = clNavy;
        s.c.pen.width = 3;
        s.c.ellipse(fx - 2, fy - 2, fx + 2, fy + 2);
        const QImage im = s.c.image();
        // In doubled device coordinates the centre of picture pixel (fx, fy) is whole.
        const int cx2 = 2 * fx * scale + scale - 1, cy2 = 2 * fy * scale + scale - 1;
        for (int y = (fy - 6) * scale; y < (fy + 6) * scale; ++y)
            for (int x = (fx - 6) * scale; x < (fx + 6) * scale; ++x) {
                const QRgb p = im.pixel(x, y);
                const int mx = cx2 - x, my = cy2 - y; // mirrored through the centre
                ASSERT_EQ(p, im.pixel(mx, y)) << x << "," << y;
                ASSERT_EQ(p, im.pixel(x, my)) << x << "," << y;
                // And across the diagonal: round, not a square or a diamond.
                const int tx = (cx2 + 2 * y - cy2) / 2, ty = (cy2 + 2 * x - cx2) / 2;
                ASSERT_EQ(p, im.pixel(tx, ty)) << x << "," << y;
            }
        EXPECT_EQ(s.inked(), QRect(QPoint(fx * scale - 3 * scale, fy * scale - 3 * scale),
                                   QSize(7 * scale, 7 * scale)))
            << "as large as the 7 x 7 dot";
    }
}

// Text comes out of the font at the device resolution; lines and fills that fall on whole
// picture pixels are the picture blown up.
TEST(ScaledCanvas, TextIsDrawnSharpNotBlownUp) {
    auto draw = [](Canvas& c) {
        c.brush.color = clCream;
        c.fillRect(0, 0, 200, 80);
        c.pen.color = clBlack;
        c.moveTo(5, 60);
        c.lineTo(195, 60);
        c.pen.width = 3;
        c.moveTo(150, 5);
        c.lineTo(150, 50);
        c.font.color = clNavy;
        c.font.height = 30;
        c.textOut(20, 10, "F\u00B4");
        return c.textWidth("F\u00B4");
    };
    ScaledCanvas one(1, QSize(200, 80)), two(2, QSize(200, 80));
    EXPECT_EQ(draw(one.c), draw(two.c)) << "widths stay in picture pixels";
    QImage blownUp = one.c.image().scaled(400, 160, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    blownUp.setDevicePixelRatio(2); // images of different ratios never compare equal
    const QImage sharp = two.c.image();
    const QRect lineArea(10, 110, 370, 14), strokeArea(290, 20, 20, 80), textArea(40, 20, 100, 60);
    EXPECT_EQ(sharp.copy(lineArea), blownUp.copy(lineArea));
    EXPECT_EQ(sharp.copy(strokeArea), blownUp.copy(strokeArea));
    EXPECT_NE(sharp.copy(textArea), blownUp.copy(textArea));

    // Yet the glyphs sit where the blown-up ones do, within a device pixel or two.
    auto inkBox = [](const QImage& im, QRect area) {
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if ((im.pixel(x, y) & 0xffffff) != (clCream & 0xffffff)) box |= QRect(x, y, 1, 1);
        return box;
    };
    const QRect a = inkBox(sharp, textArea), b = inkBox(blownUp, textArea);
    ASSERT_FALSE(a.isEmpty());
    for (int d :
         {a.left() - b.left(), a.top() - b.top(), a.right() - b.right(), a.bottom() - b.bottom()})
        EXPECT_LE(std::abs(d), 2) << "ink " << a.x() << "," << a.y() << " " << a.width() << "x"
                                  << a.height() << " vs " << b.x() << "," << b.y() << " "
                                  << b.width() << "x" << b.height();
}

// The picture control shows the device pixels one to one, in every part it repaints.
TEST(ScaledImage, ShowsTheBitmapPixelForPixel) {
    QWidget window;
    Image image(&window, QRect(0, 0, 120, 90));
    core::Picture c;
    c.brush.color = clCream;
    c.fillRect(0, 0, 120, 90);
    c.pen.color = clRed;
    c.moveTo(3, 80);
    c.lineTo(117, 7);
    c.font.height = 20;
    c.textOut(10, 10, "f=");
    image.setPicture(c.ops(), 2);
    const QImage picture = image.picture();
    ASSERT_EQ(picture.size(), QSize(240, 180));
    EXPECT_EQ(picture.devicePixelRatio(), 2);

    for (const QRect part : {QRect(0, 0, 120, 90), QRect(30, 20, 50, 40)}) {
        QImage shown(240, 180, QImage::Format_RGB32);
        shown.setDevicePixelRatio(2);
        shown.fill(Qt::black);
        image.render(&shown, part.topLeft(), QRegion(part));
        const QRect device(part.topLeft() * 2, part.size() * 2);
        EXPECT_EQ(shown.copy(device), picture.copy(device))
            << part.x() << "," << part.y() << " " << part.width() << "x" << part.height();
    }
}

} // namespace
