#include "core/picture/renderer.h"

#include "core/picture/prefetch.h"
#include "core/picture/textraster.h"
#include "core/picture/wideraster.h"

#include <algorithm>
#include <cstring>

namespace core {

namespace {

// A row of one colour, 32 pixels a step in vector stores (vector extensions of GCC and Clang,
// which every target of the program has; on x86-64 also a version for processors with AVX2,
// picked at load time). Whole pictures are filled often: at start-up, after a new scale and
// whenever the bench changes.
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

Renderer::Renderer(int width, int height, PixelOrder order)
    : width_(width), height_(height), order_(order), frame_{{nullptr, 0, 0, 0}, 1, {width, height}},
      over_(width, height) {}

std::uint32_t Renderer::ink(Color c) const {
    // The rasterisers treat red and blue alike: swapped, they come out in a browser's order.
    if (order_ == PixelOrder::Rgba8)
        return (c & 0xff00ff00u) | (c >> 16 & 0xffu) | (c & 0xffu) << 16;
    return c;
}

void Renderer::newBitmap(int scale) {
    const int w = width_ * scale, h = height_ * scale;
    bits_.assign(std::size_t(w) * std::size_t(h), 0xffffffffu);
    frame_.pixels = {bits_.data(), std::ptrdiff_t(w) * 4, w, h};
    frame_.scale = scale;
    told_ = hasBackdrop_ = false;
    last_.clear();
    lastReach_.clear();
}

Rect Renderer::clamped(std::int64_t left, std::int64_t top, std::int64_t right,
                       std::int64_t bottom) const {
    // Listings may place a call anywhere: clamped before any int can overflow.
    const auto in = [](std::int64_t v, int limit) {
        return int(std::clamp<std::int64_t>(v, 0, limit));
    };
    return {in(left, width_), in(top, height_), in(right, width_), in(bottom, height_)};
}

bool Renderer::coversAll(const Op& op) const {
    return op.kind == Op::Kind::Fill && op.x1 <= 0 && op.y1 <= 0 && op.x2 >= width_ &&
           op.y2 >= height_;
}

void Renderer::add(Damage& d, const Reach& r) const {
    if (r.reach > 0)
        d.addSegment(r.x1, r.y1, r.x2, r.y2, r.reach);
    else if (!r.box.isEmpty())
        d.add(r.box);
}

void Renderer::fillDevice(const Rect& r, Color color) {
    const int s = frame_.scale;
    const std::size_t n = std::size_t(r.right - r.left) * std::size_t(s);
    for (int y = r.top * s; y < r.bottom * s; ++y)
        fillRow(frame_.pixels.row(y) + r.left * s, n, ink(color));
}

// Glyphs may reach a little outside their cells.
Rect Renderer::textBox(const Op& op, int width) const {
    return clamped(std::int64_t(op.x1) - 2, std::int64_t(op.y1) - 2,
                   std::int64_t(op.x1) + width + 2,
                   std::int64_t(op.y1) + cellHeight(op.font.height) + 2);
}

Renderer::Reach Renderer::reachOf(const Op& op) const {
    Reach r;
    switch (op.kind) {
    case Op::Kind::Fill:
        r.box = clamped(op.x1, op.y1, op.x2, op.y2);
        break;
    case Op::Kind::Line:
        r = {{}, op.x1, op.y1, op.x2, op.y2, op.pen.width / 2 + 1};
        break;
    case Op::Kind::Ellipse: {
        const int w = std::max(1, op.pen.width);
        r.box = clamped(std::int64_t(std::min(op.x1, op.x2)) - w,
                        std::int64_t(std::min(op.y1, op.y2)) - w,
                        std::int64_t(std::max(op.x1, op.x2)) + w + 1,
                        std::int64_t(std::max(op.y1, op.y2)) + w + 1);
        break;
    }
    case Op::Kind::Text:
        if (!op.text.empty()) r.box = textBox(op, textWidth(op.font.height, op.text));
        break;
    }
    return r;
}

Renderer::Reach Renderer::draw(const Op& op) {
    const PixelBuffer& px = frame_.pixels;
    const int s = frame_.scale;
    switch (op.kind) {
    case Op::Kind::Fill: {
        const Reach r = reachOf(op);
        if (!r.box.isEmpty()) fillDevice(r.box, op.brush.color);
        return r;
    }
    case Op::Kind::Line:
        if (op.pen.width > 1)
            drawWideLine(px, op.x1, op.y1, op.x2, op.y2, op.pen.width, ink(op.pen.color), s);
        else if (s == 1)
            drawThinLine(px, op.x1, op.y1, op.x2, op.y2, ink(op.pen.color), ink(op.brush.color),
                         op.pen.style);
        else
            drawScaledThinLine(px, op.x1, op.y1, op.x2, op.y2, s, ink(op.pen.color),
                               ink(op.brush.color), op.pen.style);
        return reachOf(op);
    case Op::Kind::Ellipse:
        // The program draws circles only (the focal points' dots); no other shape is drawn.
        drawCircle(px, op.x1, op.y1, op.x2, op.y2, std::max(1, op.pen.width), ink(op.pen.color),
                   ink(op.brush.color), s);
        return reachOf(op);
    case Op::Kind::Text: {
        // The box from the width drawn, rather than laying the text out again.
        Reach r;
        const int w = drawText(px, s, op.x1, op.y1, op.font.height, op.text, ink(op.font.color),
                               ink(op.brush.color));
        if (!op.text.empty()) r.box = textBox(op, w);
        return r;
    }
    }
    return {};
}

void Renderer::keepBackdrop(const Op* ops, std::size_t count, const Damage& drawn) {
    Backdrop& b = backdrop_;
    b.ops.assign(ops, ops + count);
    b.fill = ops[0].brush.color;
    b.rects.clear();
    b.offsets.clear();
    b.pixels.clear();
    const int s = frame_.scale;
    drawn.forEachRect([&](const Rect& r) {
        b.rects.push_back(r);
        b.offsets.push_back(b.pixels.size());
        for (int y = r.top * s; y < r.bottom * s; ++y) {
            const std::uint32_t* row = frame_.pixels.row(y);
            b.pixels.insert(b.pixels.end(), row + r.left * s, row + r.right * s);
        }
    });
    hasBackdrop_ = true;
}

void Renderer::putBackdrop(const Rect& r) {
    const Backdrop& b = backdrop_;
    const int s = frame_.scale;
    // A band of what the last picture drew: its lines have mostly left the cache since.
    prefetchRows<true>(frame_.pixels.row(r.top * s) + r.left * s, frame_.pixels.strideBytes,
                       (r.bottom - r.top) * s, std::size_t(r.right - r.left) * s * 4);
    fillDevice(r, b.fill);
    // The backdrop's rectangles are sorted by bands of rows, as damage gives them; `r` lies in
    // one band.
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
            std::memcpy(frame_.pixels.row(top * s + y) + left * s, first + std::size_t(y) * w,
                        bytes);
    }
}

void Renderer::addDiffering(const Op* ops, std::size_t count, std::size_t from) {
    for (std::size_t i = from; i < std::max(last_.size(), count); ++i) {
        const bool inLast = i < last_.size(), inNow = i < count;
        if (inLast && inNow && last_[i] == ops[i]) continue;
        if (inLast) add(frame_.changed, lastReach_[i]);
        if (inNow) add(frame_.changed, reaches_[i]);
    }
}

const Frame& Renderer::render(const std::vector<Op>& all, int scale) {
    scale = std::clamp(scale, 1, maxScale);
    frame_.changed.clear();
    if (!frame_.pixels.bits || scale != frame_.scale) {
        newBitmap(scale);
        frame_.changed.addAll();
    }
    // Calls before the last whole fill leave nothing behind.
    const auto whole =
        std::find_if(all.rbegin(), all.rend(), [this](const Op& op) { return coversAll(op); });
    if (whole == all.rend()) {
        // Over the frame before: that is all the calls tell.
        for (const Op& op : all)
            add(frame_.changed, draw(op));
        told_ = false;
        return frame_;
    }
    const Op* ops = &*(whole.base() - 1);
    const std::size_t count = std::size_t(all.end() - (whole.base() - 1));
    // The calls this picture shares with the last one, from the whole fill on.
    std::size_t shared = 0;
    if (told_)
        while (shared < std::min(count, last_.size()) && ops[shared] == last_[shared])
            ++shared;
    reaches_.resize(count);
    // Calls shared beyond a bench kept short for its size are drawn again like the rest.
    const std::size_t b = backdrop_.ops.size();
    if (told_ && hasBackdrop_ && (shared == b || (capped_ && shared > b))) {
        shared = b;
        // The bench put back where the last picture drew over it; the rest drawn again.
        over_.forEachRect([this](const Rect& r) { putBackdrop(r); });
        over_.clear();
        for (std::size_t i = shared; i < count; ++i)
            add(over_, reaches_[i] = draw(ops[i]));
        addDiffering(ops, count, shared);
    } else {
        // Drawn whole; the calls it shares with the picture before become the bench, as long as
        // the pixels kept for them stay a small part of the picture (rays across it would keep
        // nearly all of it).
        Damage bench(width_, height_);
        std::size_t kept = 1;
        for (; kept < shared; ++kept) {
            Damage more = bench;
            add(more, reachOf(ops[kept]));
            if (more.area() > std::int64_t(width_) * height_ / 8) break;
            bench = more;
        }
        capped_ = kept < shared;
        shared = kept;
        for (std::size_t i = 0; i < shared; ++i)
            reaches_[i] = draw(ops[i]);
        keepBackdrop(ops, shared, bench);
        over_.clear();
        for (std::size_t i = shared; i < count; ++i)
            add(over_, reaches_[i] = draw(ops[i]));
        if (told_)
            addDiffering(ops, count, 0);
        else
            frame_.changed.addAll();
    }
    last_.assign(ops, ops + count);
    std::swap(lastReach_, reaches_);
    told_ = true;
    return frame_;
}

} // namespace core
