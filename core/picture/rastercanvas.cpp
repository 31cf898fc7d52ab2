#include "core/picture/rastercanvas.h"

#include "core/picture/prefetch.h"
#include "core/picture/textraster.h"
#include "core/picture/wideraster.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace core {

namespace {

// A row of one colour, 32 pixels a step in vector stores (vector extensions of GCC and Clang,
// which every target of the program has; on x86-64 also a version for processors with AVX2,
// picked at load time). Whole pictures are filled often: at start-up, after a new scale and
// whenever the colour changes.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("avx2", "default")))
#endif
void fillRow(std::uint32_t* p, std::size_t n, std::uint32_t color) {
    using Octet = std::uint32_t __attribute__((vector_size(32)));
    const Octet v = {color, color, color, color, color, color, color, color};
    for (; n >= 32; n -= 32, p += 32) {
        std::memcpy(p, &v, 32);
        std::memcpy(p + 8, &v, 32);
        std::memcpy(p + 16, &v, 32);
        std::memcpy(p + 24, &v, 32);
    }
    for (; n >= 8; n -= 8, p += 8)
        std::memcpy(p, &v, 32);
    std::fill(p, p + n, color);
}

} // namespace

RasterCanvas::RasterCanvas(int width, int height, int scale)
    : width_(width), height_(height), scale_(std::clamp(scale, 1, 4)), changed_(width, height),
      drawn_(width, height), differing_(width, height) {}

const Damage& RasterCanvas::changes() const {
    if (!ops_.comparable()) return changed_;
    if (!differingKnown_) {
        differing_.clear();
        ops_.addDiffering(differing_);
        differingKnown_ = true;
    }
    return differing_;
}

void RasterCanvas::setEveryWriteChanges(bool on) {
    // With no calls to compare, the changes are every pixel written.
    ops_.keep(!on);
    differingKnown_ = false;
}

void RasterCanvas::clearChanges() {
    changed_.clear();
    untaken_ = false;
    ops_.taken();
}

void RasterCanvas::prepare() {
    if (pixels_.bits) return;
    const int w = width_ * scale_, h = height_ * scale_;
    own_.assign(std::size_t(w) * std::size_t(h), clWhite);
    setBitmap({own_.data(), std::ptrdiff_t(w) * 4, w, h}, scale_);
}

void RasterCanvas::setBitmap(const PixelBuffer& pixels, int scale) {
    pixels_ = pixels;
    scale_ = scale;
    drawn_.clear();
    filled_ = false;
    shown_ = -1;
    ops_.lose();
    untaken_ = true;
    changed_.addAll();
}

Rect RasterCanvas::touched(std::int64_t left, std::int64_t top, std::int64_t right,
                           std::int64_t bottom) {
    // Replayed listings may place a call anywhere: clamped here, before any int can overflow.
    const auto in = [](std::int64_t v, int limit) {
        return int(std::clamp<std::int64_t>(v, 0, limit));
    };
    const Rect r{in(left, width_), in(top, height_), in(right, width_), in(bottom, height_)};
    // Told by the drawing calls alone, no need to note it twice.
    if (!ops_.comparable()) changed_.add(r);
    drawn_.add(r);
    untaken_ = true;
    return r;
}

void RasterCanvas::changed(std::int64_t left, std::int64_t top, std::int64_t right,
                           std::int64_t bottom) {
    if (ops_.comparable()) changed_.add(drawn_);
    touched(left, top, right, bottom);
    ops_.lose();
}

void RasterCanvas::changedSegment(int x1, int y1, int x2, int y2, int reach) {
    if (!ops_.comparable()) changed_.addSegment(x1, y1, x2, y2, reach);
    drawn_.addSegment(x1, y1, x2, y2, reach);
    untaken_ = true;
}

void RasterCanvas::record(DrawnOp::Kind kind, int x1, int y1, int x2, int y2, std::string_view text,
                          int reach, Rect box) {
    if (!ops_.keeping()) return;
    ops_.add({kind, x1, y1, x2, y2, std::string(text), pen, brush, font, reach, box});
    differingKnown_ = false;
}

// Filled again with the same colour, only what was drawn since needs it; and only that changes.
void RasterCanvas::fillWhole(Color color) {
    untaken_ = true;
    ops_.lose();
    if (filled_ && fillColor_ == color) {
        const auto refill = [&](const Rect& r) { refillDevice(r, color); };
        drawn_.forEachRect(refill);
        changed_.add(drawn_);
        if (shown_ >= 0) {
            backdrops_[shown_].damage.forEachRect(refill);
            changed_.add(backdrops_[shown_].damage);
        }
    } else {
        fillDevice(0, 0, width_, height_, color);
        changed_.addAll();
    }
    drawn_.clear();
    filled_ = true;
    fillColor_ = color;
    shown_ = -1;
    ++wholeFills_;
}

bool RasterCanvas::reuseBackdrop(const void* key) {
    CanvasState& state = stateOf(*this);
    pending_ = key;
    pendingState_ = state;
    pendingFills_ = wholeFills_;
    prepare();
    const auto it = std::find_if(backdrops_.begin(), backdrops_.end(),
                                 [&](const Backdrop& b) { return b.key == key; });
    // Where the pen stands does not count: a backdrop moves it before it draws a line.
    const auto same = [](const CanvasState& a, const CanvasState& b) {
        return a.pen == b.pen && a.brush == b.brush && a.font == b.font;
    };
    if (it == backdrops_.end() || it->scale != scale_ || !same(it->before, state)) return false;
    const Backdrop& b = *it;
    const int i = int(it - backdrops_.begin());
    differingKnown_ = false;
    if (shown_ == i) {
        ops_.nextPicture(!untaken_);
        untaken_ = true;
        // Only what was drawn over it since.
        drawn_.forEachRect([&](const Rect& r) {
            refillDevice(r, b.fill);
            putBackdrop(b, r);
        });
        changed_.add(drawn_);
        drawn_.clear();
    } else {
        fillWhole(b.fill);
        b.damage.forEachRect([&](const Rect& r) { putBackdrop(b, r); });
        changed_.add(b.damage);
        ops_.restart();
    }
    shown_ = i;
    state = b.after;
    pending_ = nullptr;
    return true;
}

void RasterCanvas::keepBackdrop(const void* key) {
    // Only a step that filled the whole picture once, on a canvas that kept its bitmap.
    if (pending_ != key || wholeFills_ != pendingFills_ + 1 || !filled_ || !pixels_.bits) return;
    pending_ = nullptr;
    std::erase_if(backdrops_, [&](const Backdrop& b) { return b.key == key; });
    Backdrop b{key, scale_, fillColor_, pendingState_, stateOf(*this), drawn_, {}, {}, {}};
    const int s = scale_;
    drawn_.forEachRect([&](const Rect& r) {
        b.rects.push_back(r);
        b.offsets.push_back(b.pixels.size());
        for (int y = r.top * s; y < r.bottom * s; ++y) {
            const std::uint32_t* row = pixels_.row(y);
            b.pixels.insert(b.pixels.end(), row + r.left * s, row + r.right * s);
        }
    });
    backdrops_.push_back(std::move(b));
    shown_ = int(backdrops_.size()) - 1;
    drawn_.clear();
    ops_.restart();
}

void RasterCanvas::putBackdrop(const Backdrop& b, const Rect& r) {
    const int s = scale_;
    // Its rectangles are sorted by bands of rows, as damage gives them; `r` lies in one band.
    const int band = r.top / Damage::bandRows;
    const auto bandOf = [](const Rect& q) { return q.top / Damage::bandRows; };
    auto k = std::size_t(std::lower_bound(b.rects.begin(), b.rects.end(), band,
                                          [&](const Rect& q, int n) { return bandOf(q) < n; }) -
                         b.rects.begin());
    for (; k < b.rects.size() && bandOf(b.rects[k]) == band; ++k) {
        const Rect& q = b.rects[k];
        const int left = std::max(q.left, r.left), right = std::min(q.right, r.right);
        const int top = std::max(q.top, r.top), bottom = std::min(q.bottom, r.bottom);
        if (left >= right || top >= bottom) continue;
        const int w = (q.right - q.left) * s;
        const std::uint32_t* first =
            b.pixels.data() + b.offsets[k] + std::size_t(top - q.top) * s * w + (left - q.left) * s;
        const int rows = (bottom - top) * s;
        const std::size_t bytes = std::size_t(right - left) * s * 4;
        prefetchRows<false>(first, std::ptrdiff_t(w) * 4, rows, bytes);
        for (int y = 0; y < rows; ++y)
            std::memcpy(pixels_.row(top * s + y) + left * s, first + std::size_t(y) * w, bytes);
    }
}

void RasterCanvas::refillDevice(const Rect& r, Color color) {
    // A band of what the last picture drew: its lines have mostly left the cache since.
    const int s = scale_;
    prefetchRows<true>(pixels_.row(r.top * s) + r.left * s, pixels_.strideBytes,
                       (r.bottom - r.top) * s, std::size_t(r.right - r.left) * s * 4);
    fillDevice(r.left, r.top, r.right, r.bottom, color);
}

void RasterCanvas::fillDevice(int left, int top, int right, int bottom, Color color) {
    const int s = scale_;
    const std::size_t n = std::size_t(right - left) * std::size_t(s);
    for (int y = top * s; y < bottom * s; ++y)
        fillRow(pixels_.row(y) + left * s, n, color);
}

void RasterCanvas::fillRect(int left, int top, int right, int bottom) {
    prepare();
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom) return;
    if (left == 0 && top == 0 && right == width_ && bottom == height_)
        return fillWhole(brush.color);
    fillDevice(left, top, right, bottom, brush.color);
    const Rect box = touched(left, top, right, bottom);
    record(DrawnOp::Kind::Fill, left, top, right, bottom, {}, 0, box);
}

void RasterCanvas::lineTo(int x, int y) {
    const Point from = penPos();
    prepare();
    moveTo(x, y);
    const int reach = pen.width / 2 + 1;
    changedSegment(from.x, from.y, x, y, reach);
    record(DrawnOp::Kind::Line, from.x, from.y, x, y, {}, reach, {});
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
    const Rect box =
        touched(std::int64_t(std::min(x1, x2)) - w, std::int64_t(std::min(y1, y2)) - w,
                std::int64_t(std::max(x1, x2)) + w + 1, std::int64_t(std::max(y1, y2)) + w + 1);
    record(DrawnOp::Kind::Ellipse, x1, y1, x2, y2, {}, 0, box);
    // The program draws only the focal points' dots: circles.
    drawCircle(pixels_, x1, y1, x2, y2, w, pen.color, brush.color, scale_);
}

void RasterCanvas::textOut(int x, int y, std::string_view text) {
    prepare();
    const int width = drawText(pixels_, scale_, x, y, font.height, text, font.color, brush.color);
    moveTo(int(std::min<std::int64_t>(std::int64_t(x) + width, INT_MAX)), y);
    if (text.empty()) return;
    // Glyphs may reach a little outside their cells.
    const Rect box = touched(std::int64_t(x) - 2, std::int64_t(y) - 2, std::int64_t(x) + width + 2,
                             std::int64_t(y) + cellHeight(font.height) + 2);
    record(DrawnOp::Kind::Text, x, y, 0, 0, text, 0, box);
}

} // namespace core
