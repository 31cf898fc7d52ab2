// The picture's texts: opaque cells, ink inside them, safe at every edge and on any bytes.
#include "core/picture/textraster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr core::Color paper = core::clCream, ink = core::clRed, ground = core::clWhite;

struct Bitmap {
    int w, h;
    std::vector<std::uint32_t> px;
    Bitmap(int width, int height) : w(width), h(height), px(std::size_t(w) * h, ground) {}
    core::PixelBuffer view() { return {px.data(), std::ptrdiff_t(w) * 4, w, h}; }
    std::uint32_t at(int x, int y) const { return px[std::size_t(y) * w + x]; }
};

// Every pixel of the cell is paper, ink or a blend of the two; nothing outside it changes.
TEST(TextRaster, DrawsOpaqueCellsWithTheInkInside) {
    for (const int scale : {1, 2, 3, 4}) {
        for (const char* text :
             {"Obraz je:", "a`=", "F\u00B4", "-0\u066B9", "p\u0159evr\u00E1cen\u00FD"}) {
            for (const int height : {20, 30}) {
                Bitmap b(200 * scale, 50 * scale);
                const int width = core::drawText(b.view(), scale, 10, 5, height, text, ink, paper);
                EXPECT_EQ(width, core::textWidth(height, text));
                int inked = 0;
                for (int y = 0; y < b.h; ++y)
                    for (int x = 0; x < b.w; ++x) {
                        const bool inCell = x >= 10 * scale && x < (10 + width) * scale &&
                                            y >= 5 * scale && y < (5 + height) * scale;
                        const std::uint32_t p = b.at(x, y);
                        if (!inCell) {
                            ASSERT_EQ(p, ground) << text << " at " << x << "," << y;
                            continue;
                        }
                        // Blends of cream and red keep full red and lose green and blue together.
                        ASSERT_EQ(p >> 16 & 0xff, 0xffu) << text;
                        inked += p != paper;
                    }
                EXPECT_GT(inked, 10 * scale * scale) << text;
            }
        }
    }
}

// Cells that run off the bitmap on any side, at any scale, and malformed UTF-8: clipped, no
// access outside the bitmap (the sanitizer build watches), the same width as ever.
TEST(TextRaster, ClipsAtEveryEdgeAndTakesAnyBytes) {
    const std::string texts[] = {"Obraz je:", std::string("\xff\xc3(\xe2\x82", 5),
                                 std::string("a\0b", 3), "\xf4\x90\x80\x80", ""};
    for (const int scale : {1, 4})
        for (const auto& [x, y] : {std::pair{-30, 5},
                                   {30, -15},
                                   {35, 10},
                                   {-1000, -1000},
                                   {2147483000, 2147483000},
                                   {-2147483000, 0}})
            for (const std::string& t : texts) {
                Bitmap b(40 * scale, 20 * scale);
                EXPECT_EQ(core::drawText(b.view(), scale, x, y, 30, t, ink, paper),
                          core::textWidth(30, t));
            }
    EXPECT_EQ(core::textWidth(20, ""), 0);
    EXPECT_EQ(core::textWidth(20, "\xff"), core::textWidth(20, "\xef\xbf\xbd"));
}

} // namespace
