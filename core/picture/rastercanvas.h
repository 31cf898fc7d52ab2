#pragma once

#include "core/picture/canvas.h"
#include "core/picture/damage.h"
#include "core/picture/drawnops.h"
#include "core/picture/linerast.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace core {

// A picture drawn into 32-bit pixels (0xffRRGGBB) by the program's own rasterisers and its
// bundled face, so that every front end on every processor shows the same pixels. The bitmap is
// made at the first drawing, white, with `scale` device pixels per picture pixel (1 to 4).
class RasterCanvas : public Canvas {
public:
    RasterCanvas(int width, int height, int scale = 1);

    void fillRect(int left, int top, int right, int bottom) override;
    void lineTo(int x, int y) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, std::string_view text) override;
    bool reuseBackdrop(const void* key) override;
    void keepBackdrop(const void* key) override;

    // In picture pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    int scale() const { return scale_; }
    // The device pixels; empty (null bits) before the first drawing.
    const PixelBuffer& pixels() const { return pixels_; }

    // What may have changed since the last clearChanges(), for a front end that copies only
    // that to the screen; all of it once the bitmap is made. Over the same backdrop as the
    // picture shown, only what the drawing calls that differ from its calls touched.
    const Damage& changes() const;
    void clearChanges();
    // For a bitmap that someone else reads at any time (a window system's): every pixel written
    // counts as changed, even one written back as it was, so that none is left shown half drawn.
    void setEveryWriteChanges(bool on);

protected:
    // For a front end that keeps the bitmap elsewhere (an image of its toolkit): called before
    // every operation draws, it must leave pixels() pointing at a bitmap of width() × height()
    // picture pixels at scale(), handed over with setBitmap. By default the canvas keeps its
    // own.
    virtual void prepare();
    // A new bitmap (or none: null bits), all of it to be shown.
    void setBitmap(const PixelBuffer& pixels, int scale);
    // Pixels drawn by other means, right and bottom edges excluded; any part outside the
    // picture is left out.
    void changed(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);

private:
    // A backdrop's pixels, rectangle by rectangle (device pixels, one band of rows each).
    struct Backdrop {
        const void* key;
        int scale;
        Color fill;
        CanvasState before, after;
        Damage damage;
        std::vector<Rect> rects;
        std::vector<std::size_t> offsets;
        std::vector<std::uint32_t> pixels;
    };
    // The backdrop's pixels within `r` (picture pixels, one band of rows).
    void putBackdrop(const Backdrop& b, const Rect& r);

    // Pixels drawn by a call of this canvas; returns them clamped to the picture.
    Rect touched(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    void changedSegment(int x1, int y1, int x2, int y2, int reach);
    void record(DrawnOp::Kind kind, int x1, int y1, int x2, int y2, std::string_view text,
                int reach, Rect box);
    void fillDevice(int left, int top, int right, int bottom, Color color);
    // The same for a rectangle that was drawn over some pictures ago.
    void refillDevice(const Rect& r, Color color);
    void fillWhole(Color color);

    int width_, height_, scale_;
    PixelBuffer pixels_{nullptr, 0, 0, 0};
    std::vector<std::uint32_t> own_;
    // What changed since last shown, and what was drawn since the picture was last filled with
    // one colour: filling it again with the same colour need repaint only that.
    Damage changed_, drawn_;
    bool filled_ = false;
    Color fillColor_ = 0;
    // Backdrops kept; the one under the picture, if any (drawn_ then holds only what is over
    // it); and the one being drawn, with the state before it and the whole fills so far.
    std::vector<Backdrop> backdrops_;
    int shown_ = -1;
    const void* pending_ = nullptr;
    CanvasState pendingState_;
    long wholeFills_ = 0, pendingFills_ = 0;
    // The calls over the backdrop, of this picture and the last; what differs, once asked for
    // (only while the two compare, which begins with a picture; known until the next call).
    DrawnOps ops_;
    bool untaken_ = false; // anything drawn since clearChanges()
    mutable Damage differing_;
    mutable bool differingKnown_ = false;
};

} // namespace core
