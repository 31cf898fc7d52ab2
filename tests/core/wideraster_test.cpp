// The wide strokes and the focal dots against a brute-force reading of their definition.
#include "core/picture/wideraster.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using namespace core;

// Pixels start at 0, so the colours 1 and 2 used below mark exactly what was drawn. The view
// borrows px and must not outlive its Buffer; its stride is in bytes, 244 for a width of 61.
struct Buffer {
    int w, h;
    std::vector<std::uint32_t> px;
    Buffer(int width, int height) : w(width), h(height), px(std::size_t(width) * height, 0) {}
    PixelBuffer view() { return {px.data(), std::ptrdiff_t(w) * 4, w, h}; }
};

// Inside when the pixel centre is within width / 2 of the segment, in exact arithmetic.
bool insideStroke(long double px, long double py, long double ax, long double ay, long double bx,
                  long double by, int width) {
    const long double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    // A segment of no length would make this 0 / 0, so the caller rules that case out first.
    long double t = ((px - ax) * dx + (py - ay) * dy) / len2;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    const long double qx = ax + t * dx - px, qy = ay + t * dy - py;
    // Squares compared at four times their size need neither a root nor a half: at width 3,
    // distance 1 gives 4 <= 9 and distance 2 gives 16 > 9.
    return 4 * (qx * qx + qy * qy) <= (long double)width * width * (1 + 1e-15L);
}

TEST(WideRaster, StrokesCoverExactlyThePixelsNearTheSegment) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> near(-10, 70), far(-300000, 300000);
    for (int i = 0; i < 3000; ++i) {
        const bool distant = i % 3 == 0;
        const int x1 = near(rng), y1 = near(rng);
        int x2 = distant ? far(rng) : near(rng), y2 = distant ? far(rng) : near(rng);
        // Along a column or a row, as the lens and the arrows' shafts are.
        if (i % 5 == 1) x2 = x1;
        if (i % 5 == 2) y2 = y1;
        // Odd i gives width 3, even i gives 1 or 5.
        const int width = i % 2 ? 3 : 1 + 2 * (i % 4);
        Buffer b(61, 47);
        drawWideLine(b.view(), x1, y1, x2, y2, width, 1);
        for (int y = 0; y < b.h; ++y)
            for (int x = 0; x < b.w; ++x) {
                const bool want =
                    (x1 != x2 || y1 != y2) && insideStroke(x, y, x1, y1, x2, y2, width);
                ASSERT_EQ(b.px[std::size_t(y) * b.w + x] == 1, want)
                    << "pixel " << x << "," << y << " of (" << x1 << "," << y1 << ")-(" << x2 << ","
                    << y2 << ") width " << width;
            }
    }
}

TEST(WideRaster, DotIsARingAroundItsFilling) {
    Buffer b(20, 20);
    ASSERT_TRUE(drawCircle(b.view(), 8, 8, 12, 12, 3, 1, 2));
    int ring = 0, fill = 0;
    for (std::uint32_t p : b.px)
        ring += p == 1, fill += p == 2;
    // The box has centre (10, 10) and radius 2, so a 3-wide pen covers distances 0.5 to 3.5: 37
    // pixel centres lie within 3.5, less the single one in the middle.
    EXPECT_EQ(ring, 36);
    EXPECT_EQ(fill, 1);
    EXPECT_EQ(b.px[10 * 20 + 10], 2u);
    EXPECT_FALSE(drawCircle(b.view(), 0, 0, 6, 4, 3, 1, 2)) << "an ellipse is not a circle";
}

} // namespace
