#pragma once

#include "core/picture/damage.h"
#include "core/picture/linerast.h"
#include "core/picture/picture.h"

#include <cstdint>
#include <vector>

namespace core {

// How a device pixel lies in memory: a 32-bit 0xffRRGGBB word (a toolkit's RGB32 image), or
// the bytes R, G, B, A (a browser's image data).
enum class PixelOrder { Argb32, Rgba8 };

// A picture in pixels, and which of them changed since the frame before.
struct Frame {
    PixelBuffer pixels{nullptr, 0, 0, 0}; // device pixels, `scale` per picture pixel each way
    int scale = 1;
    Damage changed; // picture pixels
};

// Turns pictures into frames with the program's own rasterisers and bundled faces, so that
// every front end on every processor shows the same pixels. Each picture is drawn over the frame
// before it, as on a canvas that keeps its pixels; a new scale starts a white frame.
//
// What makes a redraw cheap stays in here. A picture is told wholly by its calls from its last
// fill of the whole picture on. The leading calls it shares with the picture before (the bench,
// and whatever else stood still) are kept as pixels, and put back only where the calls after
// them drew; then only the calls after them are drawn again. When the calls shared grow or
// shrink, the picture is drawn whole once and they are kept anew. Of two pictures that make the
// same calls in the same order, a pixel that no differing call may have touched is the same in
// both: only those calls' pixels are told as changed.
class Renderer {
public:
    Renderer(int width, int height, PixelOrder order = PixelOrder::Argb32);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Device pixels per picture pixel at most: a picture zoomed in on a phone's screen.
    static constexpr int maxScale = 8;

    // `scale`: device pixels per picture pixel, 1 to maxScale.
    const Frame& render(const std::vector<Op>& ops, int scale = 1);
    // The last frame; no pixels before the first render.
    const Frame& frame() const { return frame_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    // Where a call may have drawn: within `reach` of its segment (lines), or in `box`.
    struct Reach {
        Rect box;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0, reach = 0;
    };
    struct Backdrop {
        std::vector<Op> ops;
        Color fill = 0;
        // Where the calls after the fill drew, and those pixels, rectangle by rectangle (one
        // band of rows each, in the order Damage gives them).
        std::vector<Rect> rects;
        std::vector<std::size_t> offsets;
        std::vector<std::uint32_t> pixels;
    };

    void newBitmap(int scale);
    Reach draw(const Op& op);
    Reach reachOf(const Op& op) const;
    Rect textBox(const Op& op, int width) const;
    void add(Damage& d, const Reach& r) const;
    Rect clamped(std::int64_t left, std::int64_t top, std::int64_t right,
                 std::int64_t bottom) const;
    bool coversAll(const Op& op) const;
    std::uint32_t ink(Color c) const;
    void keepBackdrop(const Op* ops, std::size_t count, const Damage& drawn);
    void putBackdrop(const Rect& r);
    void fillDevice(const Rect& r, Color color);
    void addDiffering(const Op* ops, std::size_t count, std::size_t from);

    int width_, height_;
    PixelOrder order_;
    std::vector<std::uint32_t> bits_;
    Frame frame_;
    // The calls the frame is made of from its whole fill on, and where each drew; `told`: the
    // frame is exactly those calls.
    std::vector<Op> last_;
    std::vector<Reach> lastReach_, reaches_;
    bool told_ = false;
    // The bench, and where the calls after it drew in the frame.
    Backdrop backdrop_;
    bool hasBackdrop_ = false;
    bool capped_ = false; // the bench stops short of the calls shared, for its size
    Damage over_;
};

} // namespace core
