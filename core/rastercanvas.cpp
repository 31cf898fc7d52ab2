/*
 * Turns drawing calls given in picture pixels into a 32-bit bitmap that has scale_ device pixels
 * to each picture pixel along both axes. A drawing call first makes sure of a bitmap through
 * prepare, then works with the current pen, brush or font and reports the area it may touch
 * through changed, changedSegment or cleared. The bitmap is the canvas's own or one handed over by
 * setBitmap.
 */
#include "core/rastercanvas.h"

#include "core/textraster.h"
#include "core/wideraster.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace core {

RasterCanvas::RasterCanvas(int width, int height, int scale)
    : width_(width), height_(height), scale_(std::clamp(scale, 1, 4)) {}

void RasterCanvas::prepare() {
    // Bits from setBitmap or an earlier call are kept. Otherwise a 100 by 50 canvas at scale 2
    // gets 200 by 100 white pixels and a stride of 800 bytes.
    if (pixels_.bits) return;
    const int w = width_ * scale_, h = height_ * scale_;
    own_.assign(std::size_t(w) * std::size_t(h), clWhite);
    pixels_ = {own_.data(), std::ptrdiff_t(w) * 4, w, h};
}

// Keeps a view, not the pixels, so the memory must outlive the drawing. fillRect still clips to
// width_ and height_, so the bitmap must cover those times the scale.
void RasterCanvas::setBitmap(const PixelBuffer& pixels, int scale) {
    pixels_ = pixels;
    scale_ = scale;
}

// Does no clipping: the caller passes bounds already inside the canvas.
void RasterCanvas::fillDevice(int left, int top, int right, int bottom, Color color) {
    const int s = scale_;
    for (int y = top * s; y < bottom * s; ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(pixels_.bits) +
                                                      std::ptrdiff_t(y) * pixels_.strideBytes);
        std::fill(line + left * s, line + right * s, color);
    }
}

void RasterCanvas::fillRect(int left, int top, int right, int bottom) {
    prepare();
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom) return;
    fillDevice(left, top, right, bottom, brush.color);
    // Tested after clipping, so an oversized rectangle also counts as clearing the canvas.
    if (left == 0 && top == 0 && right == width_ && bottom == height_)
        cleared(brush.color);
    else
        changed(left, top, right, bottom);
}

void RasterCanvas::lineTo(int x, int y) {
    // Taken before moveTo replaces the pen position with the line's end.
    const Point from = penPos();
    prepare();
    moveTo(x, y);
    // Half the width rounded down, plus one, covers the stroke's reach: width 5 reaches 2.5 pixels
    // and gives 3.
    changedSegment(from.x, from.y, x, y, pen.width / 2 + 1);
    if (pen.width <= 1) {
        if (scale_ == 1)
            drawThinLine(pixels_, from.x, from.y, x, y, pen.color, brush.color, pen.style);
        else
            drawScaledThinLine(pixels_, from.x, from.y, x, y, scale_, pen.color, brush.color,
                               pen.style);
        return;
    }
    drawWideLine(pixels_, from.x, from.y, x, y, pen.width, pen.color, scale_);
}

void RasterCanvas::ellipse(int x1, int y1, int x2, int y2) {
    prepare();
    const int w = std::max(1, pen.width);
    // 64 bits keep the widened box from overflowing; the extra 1 makes right and bottom exclusive.
    const std::int64_t left = std::int64_t(std::min(x1, x2)) - w;
    const std::int64_t right = std::int64_t(std::max(x1, x2)) + w + 1;
    const std::int64_t top = std::int64_t(std::min(y1, y2)) - w;
    const std::int64_t bottom = std::int64_t(std::max(y1, y2)) + w + 1;
    if (right <= 0 || bottom <= 0 || left >= width_ || top >= height_) return;
    changed(int(std::max<std::int64_t>(left, 0)), int(std::max<std::int64_t>(top, 0)),
            int(std::min<std::int64_t>(right, width_)),
            int(std::min<std::int64_t>(bottom, height_)));
    // The program draws only the focal points' dots: circles.
    drawCircle(pixels_, x1, y1, x2, y2, w, pen.color, brush.color, scale_);
}

void RasterCanvas::textOut(int x, int y, std::string_view text) {
    prepare();
    const int width = textWidth(font.height, text);
    // Replayed listings may place a text anywhere: no int overflow at the far edges.
    const auto clamped = [](std::int64_t v, int limit) {
        return int(std::clamp<std::int64_t>(v, 0, limit));
    };
    // The pen moves on even when the text lies outside the canvas.
    moveTo(int(std::min<std::int64_t>(std::int64_t(x) + width, INT_MAX)), y);
    if (text.empty()) return;
    // Glyphs may reach a little outside their cells.
    const std::int64_t h = cellHeight(font.height);
    changed(clamped(std::int64_t(x) - 2, width_), clamped(std::int64_t(y) - 2, height_),
            clamped(std::int64_t(x) + width + 2, width_), clamped(y + h + 2, height_));
    drawText(pixels_, scale_, x, y, font.height, text, font.color, brush.color);
}

} // namespace core
