// A picture rendered over the last one is the picture rendered afresh, though the renderer puts
// back only what the last one drew over the bench; and what it reports as changed covers every
// pixel that changed, which is all a front end copies to the screen.
#include "core/optics/converging.h"
#include "core/optics/diverging.h"
#include "core/picture/renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using core::Scene;

std::vector<std::uint32_t> pixelsOf(const core::Renderer& r) {
    const core::PixelBuffer& p = r.frame().pixels;
    std::vector<std::uint32_t> out;
    for (int y = 0; y < p.height; ++y) {
        const std::uint32_t* row = p.row(y);
        out.insert(out.end(), row, row + p.width);
    }
    return out;
}

template <class L> std::vector<core::Op> picture(Scene s) {
    L lens;
    static_cast<Scene&>(lens) = s;
    core::Picture c;
    lens.kresby(c);
    return c.ops();
}

template <class L> const core::Frame& draw(core::Renderer& r, Scene s, int scale = 1) {
    return r.render(picture<L>(s), scale);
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
                              {301, 156, 302, 1, 1, 1, 1, 1},
                              // Drawn again as it was, then the panel alone, then the object.
                              {301, 156, 302, 1, 1, 1, 1, 1},
                              {301, 156, 302, 1, 1, 1, 1, 0},
                              {301, 156, 302, 1, 1, 1, 1, 1},
                              {120, 156, 302, 1, 1, 1, 1, 1}};
    for (const int scale : {1, 2}) {
        core::Renderer canvas(core::pictureWidth, core::pictureHeight);
        std::vector<std::uint32_t> before;
        for (const Scene& s : sequence) {
            const core::Damage& changes = draw<TypeParam>(canvas, s, scale).changed;
            core::Renderer afresh(core::pictureWidth, core::pictureHeight);
            draw<TypeParam>(afresh, s, scale);
            const std::vector<std::uint32_t> now = pixelsOf(canvas);
            ASSERT_EQ(now, pixelsOf(afresh))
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
            changes.forEachRect([&](const core::Rect& r) {
                cover(covered, r);
                ++rects;
            });
            core::Rect last{-1, -1, -1, -1};
            changes.forEachBandedRect([&](const core::Rect& r) {
                EXPECT_TRUE(r.top == last.top ? r.bottom == last.bottom && r.left > last.right
                                              : r.top >= last.bottom)
                    << "not a region's form at row " << r.top;
                last = r;
                cover(banded, r);
            });
            EXPECT_EQ(banded, covered);
            const std::vector<core::Rect> fewer = changes.joinedRects(600);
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
    core::Renderer canvas(core::pictureWidth, core::pictureHeight);
    const Scene all{300, 155, 400, 1, 1, 1, 1, 1};
    for (int i = 0; i < 3; ++i)
        draw<TypeParam>(canvas, all);
    EXPECT_TRUE(draw<TypeParam>(canvas, all).changed.isEmpty());
}

// One renderer showing both lenses in turn: each bench comes back as it was drawn.
TEST(Backdrop, EachLensGetsItsOwnBench) {
    core::Renderer canvas(core::pictureWidth, core::pictureHeight);
    const Scene scenes[] = {{300, 155, 400, 1, 1, 1, 1, 1}, {120, 200, 300, 1, 0, 1, 1, 1}};
    for (int round = 0; round < 2; ++round)
        for (const Scene& s : scenes) {
            for (const bool converging : {true, false}) {
                core::Renderer afresh(core::pictureWidth, core::pictureHeight);
                if (converging) {
                    draw<core::Converging>(canvas, s);
                    draw<core::Converging>(afresh, s);
                } else {
                    draw<core::Diverging>(canvas, s);
                    draw<core::Diverging>(afresh, s);
                }
                ASSERT_EQ(pixelsOf(canvas), pixelsOf(afresh))
                    << (converging ? "converging" : "diverging") << " in round " << round;
            }
        }
}

// Calls with no fill of the whole picture draw over the last frame, as on a canvas that keeps
// its pixels, and only they change; a new scale starts from white, all of it changed.
TEST(Renderer, DrawsOverTheLastFrameAndStartsAfreshAtANewScale) {
    core::Renderer r(core::pictureWidth, core::pictureHeight);
    const std::vector<core::Op> bench = picture<core::Converging>({300, 155, 400});
    r.render(bench);
    core::Picture more;
    more.brush.color = core::clBlue;
    more.fillRect(10, 10, 20, 20);
    const core::Frame& f = r.render(more.ops());
    EXPECT_EQ(f.pixels.row(15)[15], core::clBlue);
    EXPECT_EQ(f.pixels.row(30)[30], core::clCream);
    int changed = 0;
    f.changed.forEachRect([&](const core::Rect& q) {
        EXPECT_TRUE(q.left >= 10 && q.top >= 10 && q.right <= 20 && q.bottom <= 20);
        changed += (q.right - q.left) * (q.bottom - q.top);
    });
    EXPECT_EQ(changed, 100);
    const core::Frame& twice = r.render(more.ops(), 2);
    EXPECT_EQ(twice.pixels.width, 2 * core::pictureWidth);
    EXPECT_EQ(twice.pixels.row(50)[50], 0xffffffffu);
    EXPECT_EQ(twice.pixels.row(31)[31], core::clBlue);
    int all = 0;
    twice.changed.forEachRect(
        [&](const core::Rect& q) { all += (q.right - q.left) * (q.bottom - q.top); });
    EXPECT_EQ(all, core::pictureWidth * core::pictureHeight);
}

// The page's picture zoomed in on a phone: up to maxScale device pixels per picture pixel, a
// picture pixel a whole block of them; a larger scale is held at the most.
TEST(Renderer, ScalesUpToItsMost) {
    core::Renderer r(core::pictureWidth, core::pictureHeight);
    core::Picture fill;
    fill.brush.color = core::clBlue;
    fill.fillRect(10, 10, 20, 20);
    const int most = core::Renderer::maxScale;
    ASSERT_EQ(most, 8);
    for (const int asked : {most, most + 3}) {
        const core::Frame& f = r.render(fill.ops(), asked);
        EXPECT_EQ(f.scale, most);
        EXPECT_EQ(f.pixels.width, most * core::pictureWidth);
        EXPECT_EQ(f.pixels.height, most * core::pictureHeight);
        EXPECT_EQ(f.pixels.row(10 * most)[10 * most], core::clBlue);
        EXPECT_EQ(f.pixels.row(20 * most - 1)[20 * most - 1], core::clBlue);
        EXPECT_EQ(f.pixels.row(20 * most)[20 * most], 0xffffffffu);
    }
}

// The page's byte order: the same picture with red and blue swapped in every pixel.
TEST(Renderer, RgbaOrderSwapsRedAndBlue) {
    const std::vector<core::Op> ops = picture<core::Diverging>({300, 155, 400, 1, 1, 1, 1, 1});
    core::Renderer argb(core::pictureWidth, core::pictureHeight);
    core::Renderer rgba(core::pictureWidth, core::pictureHeight, core::PixelOrder::Rgba8);
    argb.render(ops);
    rgba.render(ops);
    std::vector<std::uint32_t> swapped = pixelsOf(argb);
    for (std::uint32_t& p : swapped)
        p = (p & 0xff00ff00u) | (p >> 16 & 0xffu) | (p & 0xffu) << 16;
    EXPECT_EQ(pixelsOf(rgba), swapped);
}

} // namespace
