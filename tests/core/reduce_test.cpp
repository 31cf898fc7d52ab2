// A frame shown smaller: each target pixel the exact area-weighted average of the source it
// covers, and a part reduced again equal to the whole reduced afresh.
#include "core/picture/reduce.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

struct Image {
    int width, height;
    std::vector<std::uint32_t> pixels;
    Image(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(std::size_t(w * h), fill) {}
    core::PixelBuffer buffer() { return {pixels.data(), std::ptrdiff_t(width) * 4, width, height}; }
    std::uint8_t byte(int x, int y, int k) const {
        return reinterpret_cast<const std::uint8_t*>(&pixels[std::size_t(y * width + x)])[k];
    }
};

Image noise(int w, int h, unsigned seed) {
    Image im(w, h);
    std::mt19937 random(seed);
    for (auto& p : im.pixels)
        p = random();
    return im;
}

// Straight from the definition, in exact fractions: the source pixel [i, i+1) against the
// target pixel [t * S / T, (t + 1) * S / T), scaled by T to whole numbers.
std::uint8_t expected(const Image& src, int tw, int th, int tx, int ty, int k) {
    auto overlap = [](int i, int t, int s, int target) {
        const long lo = std::max(long(i) * target, long(t) * s);
        const long hi = std::min(long(i + 1) * target, long(t + 1) * s);
        return hi > lo ? hi - lo : 0L;
    };
    unsigned long long sum = 0;
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
            sum += (unsigned long long)(overlap(x, tx, src.width, tw)) *
                   (unsigned long long)(overlap(y, ty, src.height, th)) * src.byte(x, y, k);
    const unsigned long long whole = (unsigned long long)(src.width) * src.height;
    return std::uint8_t((sum + whole / 2) / whole);
}

TEST(Reducer, EveryTargetPixelIsTheAreaWeightedAverageOfItsSource) {
    struct Case {
        int sw, sh, tw, th;
    } cases[] = {{10, 7, 4, 3}, {9, 9, 9, 9}, {13, 5, 7, 2}, {8, 6, 3, 5}, {20, 12, 11, 7}};
    for (const Case& c : cases) {
        Image src = noise(c.sw, c.sh, unsigned(c.sw * 31 + c.tw));
        Image out(c.tw, c.th);
        const core::Reducer r(c.sw, c.sh, c.tw, c.th);
        EXPECT_EQ(r.targetOf({0, 0, c.sw, c.sh}), (core::Rect{0, 0, c.tw, c.th}));
        r.reduce(src.buffer(), out.buffer(), {0, 0, c.tw, c.th});
        for (int y = 0; y < c.th; ++y)
            for (int x = 0; x < c.tw; ++x)
                for (int k = 0; k < 4; ++k)
                    ASSERT_EQ(out.byte(x, y, k), expected(src, c.tw, c.th, x, y, k))
                        << c.sw << "x" << c.sh << " to " << c.tw << "x" << c.th << " at " << x
                        << "," << y << " byte " << k;
    }
}

TEST(Reducer, APartReducedAgainEqualsTheWholeReducedAfresh) {
    // A picture at scale 3 shown at 1170 device pixels across, as on a phone.
    const int sw = 977 * 3 / 4, sh = 585 * 3 / 4, tw = 439, th = 263;
    Image src = noise(sw, sh, 1), out(tw, th);
    const core::Reducer r(sw, sh, tw, th);
    r.reduce(src.buffer(), out.buffer(), {0, 0, tw, th});
    // A change: some source pixels drawn again; only the target over them is reduced again.
    const core::Rect changed{101, 37, 180, 52};
    std::mt19937 random(2);
    for (int y = changed.top; y < changed.bottom; ++y)
        for (int x = changed.left; x < changed.right; ++x)
            src.pixels[std::size_t(y * sw + x)] = random();
    r.reduce(src.buffer(), out.buffer(), r.targetOf(changed));
    Image fresh(tw, th);
    r.reduce(src.buffer(), fresh.buffer(), {-3, -3, tw + 9, th + 9}); // clipped to the target
    EXPECT_EQ(out.pixels, fresh.pixels);
    // Nothing outside the frame, nothing at all for an empty change.
    EXPECT_TRUE(r.targetOf({sw, 0, sw + 5, 10}).isEmpty());
    EXPECT_EQ(r.targetOf({-4, -4, 3000, 3000}), (core::Rect{0, 0, tw, th}));
}

TEST(Reducer, AOnePixelLineKeepsItsWeight) {
    // A black line one source pixel wide on white, reduced by 2.5: it never falls between
    // samples, and the target rows under it hold its ink between them.
    Image src(25, 25, 0xffffffffu), out(10, 10);
    for (int x = 0; x < 25; ++x)
        src.pixels[std::size_t(12 * 25 + x)] = 0xff000000u;
    core::Reducer(25, 25, 10, 10).reduce(src.buffer(), out.buffer(), {0, 0, 10, 10});
    int ink = 0;
    for (int y = 0; y < 10; ++y)
        ink += 255 - out.byte(5, y, 0);
    EXPECT_NEAR(ink, 255 * 10 / 25, 1);
}

} // namespace
