// A picture drawn over the last one is the picture drawn afresh, though the canvas refills only
// what the last one drew; and what it reports as changed covers every pixel that changed, which
// is all a front end copies to the screen.
#include "core/optics/converging.h"
#include "core/optics/diverging.h"
#include "core/picture/rastercanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using core::Scene;

std::vector<std::uint32_t> pixelsOf(const core::RasterCanvas& c) {
    const core::PixelBuffer& p = c.pixels();
    std::vector<std::uint32_t> out;
    for (int y = 0; y < p.height; ++y) {
        const std::uint32_t* row = p.row(y);
        out.insert(out.end(), row, row + p.width);
    }
    return out;
}

template <class L> void draw(core::RasterCanvas& c, Scene s) {
    L lens;
    static_cast<Scene&>(lens) = s;
    lens.kresby(c);
}

template <class L> class Redraw : public testing::Test {};
using Lenses = testing::Types<core::Converging, core::Diverging>;
TYPED_TEST_SUITE(Redraw, Lenses);

TYPED_TEST(Redraw, OverTheLastPictureIsThePictureAfreshAndChangesCoverIt) {
    const Scene all{300, 155, 400, 1, 1, 1, 1, 1};
    // Rays far out, the panel, the object in F, steps off and on again.
    const Scene sequence[] = {all,
                              {51, 40, 50, 1, 1, 1, 1, 1},
                              {40, 270, 50, 1, 0, 1, 1, 0},
                              {250, 270, 250, 1, 1, 1, 1, 1},
                              {300, 155, 400, 0, 0, 0, 0, 0},
                              {460, 20, 450, 1, 1, 1, 1, 1},
                              all,
                              // A drag, a step at a time, into the focal point and out.
                              {301, 155, 400, 1, 1, 1, 1, 1},
                              {301, 156, 401, 1, 1, 1, 1, 1},
                              {301, 156, 301, 1, 1, 1, 1, 1},
                              {301, 156, 302, 1, 1, 1, 1, 1}};
    for (const int scale : {1, 2}) {
        core::RasterCanvas canvas(core::pictureWidth, core::pictureHeight, scale);
        std::vector<std::uint32_t> before;
        for (const Scene& s : sequence) {
            canvas.clearChanges();
            draw<TypeParam>(canvas, s);
            core::RasterCanvas fresh(core::pictureWidth, core::pictureHeight, scale);
            draw<TypeParam>(fresh, s);
            const std::vector<std::uint32_t> now = pixelsOf(canvas);
            ASSERT_EQ(now, pixelsOf(fresh))
                << "scene " << s.objx << "/" << s.objy << "/" << s.fx << " at scale " << scale;
            if (before.empty()) {
                before = now;
                continue;
            }
            // As rectangles, in a region's form, and as the fewer, joined ones the page puts.
            std::vector<bool> covered(now.size()), banded(now.size()), joined(now.size());
            const int w = core::pictureWidth * scale;
            const auto cover = [&](std::vector<bool>& pixels, const core::Rect& r) {
                for (int y = r.top * scale; y < r.bottom * scale; ++y)
                    for (int x = r.left * scale; x < r.right * scale; ++x)
                        pixels[std::size_t(y) * w + x] = true;
            };
            std::size_t rects = 0;
            canvas.changes().forEachRect([&](const core::Rect& r) {
                cover(covered, r);
                ++rects;
            });
            core::Rect last{-1, -1, -1, -1};
            canvas.changes().forEachBandedRect([&](const core::Rect& r) {
                EXPECT_TRUE(r.top == last.top ? r.bottom == last.bottom && r.left > last.right
                                              : r.top >= last.bottom)
                    << "not a region's form at row " << r.top;
                last = r;
                cover(banded, r);
            });
            EXPECT_EQ(banded, covered);
            const std::vector<core::Rect> fewer = canvas.changes().joinedRects(600);
            EXPECT_LE(fewer.size(), rects);
            for (const core::Rect& r : fewer)
                cover(joined, r);
            for (std::size_t i = 0; i < now.size(); ++i)
                ASSERT_TRUE(now[i] == before[i] || (covered[i] && joined[i]))
                    << "pixel " << i % w << "," << i / w << " changed unreported";
            before = now;
        }
    }
}

// The same picture again changes nothing, so a window copies nothing.
TYPED_TEST(Redraw, TheSamePictureAgainChangesNothing) {
    core::RasterCanvas canvas(core::pictureWidth, core::pictureHeight);
    const Scene all{300, 155, 400, 1, 1, 1, 1, 1};
    for (int i = 0; i < 3; ++i)
        draw<TypeParam>(canvas, all);
    canvas.clearChanges();
    draw<TypeParam>(canvas, all);
    EXPECT_TRUE(canvas.changes().isEmpty());
}

// Drawn where a window system reads the pixels at any time, every pixel written counts: the same
// picture again changes all that lies over the bench, as the refill wrote it back.
TYPED_TEST(Redraw, WithEveryWriteCountedTheSamePictureAgainChangesAllOverTheBench) {
    core::RasterCanvas canvas(core::pictureWidth, core::pictureHeight);
    canvas.setEveryWriteChanges(true);
    const Scene all{300, 155, 400, 1, 1, 1, 1, 1};
    for (int i = 0; i < 3; ++i)
        draw<TypeParam>(canvas, all);
    canvas.clearChanges();
    draw<TypeParam>(canvas, all);
    core::RasterCanvas bench(core::pictureWidth, core::pictureHeight);
    TypeParam{}.kresba(bench);
    std::vector<bool> covered(std::size_t(core::pictureWidth) * core::pictureHeight);
    canvas.changes().forEachRect([&](const core::Rect& r) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                covered[std::size_t(y) * core::pictureWidth + x] = true;
    });
    const std::vector<std::uint32_t> now = pixelsOf(canvas), under = pixelsOf(bench);
    ASSERT_NE(now, under);
    for (std::size_t i = 0; i < now.size(); ++i)
        ASSERT_TRUE(now[i] == under[i] || covered[i])
            << "pixel " << i % core::pictureWidth << "," << i / core::pictureWidth
            << " written back unreported";
}

// One canvas showing both lenses in turn: each bench comes back as it was drawn.
TEST(Backdrop, EachLensGetsItsOwnBench) {
    core::RasterCanvas canvas(core::pictureWidth, core::pictureHeight);
    const Scene scenes[] = {{300, 155, 400, 1, 1, 1, 1, 1}, {120, 200, 300, 1, 0, 1, 1, 1}};
    for (int round = 0; round < 2; ++round)
        for (const Scene& s : scenes) {
            for (const bool converging : {true, false}) {
                core::RasterCanvas fresh(core::pictureWidth, core::pictureHeight);
                if (converging) {
                    draw<core::Converging>(canvas, s);
                    draw<core::Converging>(fresh, s);
                } else {
                    draw<core::Diverging>(canvas, s);
                    draw<core::Diverging>(fresh, s);
                }
                ASSERT_EQ(pixelsOf(canvas), pixelsOf(fresh))
                    << (converging ? "converging" : "diverging") << " in round " << round;
            }
        }
}

} // namespace
