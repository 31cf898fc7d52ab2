/*
 * Shrinks a picture by area averaging in whole numbers. The constructor works out once how each
 * source column and row is shared among target pixels; targetOf uses those tables to find what a
 * changed source area affects, and reduce to add up weighted bytes. Weights across a target pixel
 * add up to the source width and those down to the source height, so dividing by their product
 * leaves an even colour unchanged.
 */
#include "core/picture/reduce.h"

#include <algorithm>

namespace core {

// For 5 source pixels and 3 targets, source pixel 1 covers [3, 6) and the first target ends at 5:
// target 0, here 2, next 1. Needs target no larger than source, or a pixel could reach more than
// two targets.
Reducer::Axis Reducer::axis(int source, int target) {
    // Source pixel i covers [i * target, (i + 1) * target), target pixel t covers
    // [t * source, (t + 1) * source): whole numbers throughout.
    Axis a;
    a.targets = target;
    for (std::int64_t i = 0; i < source; ++i) {
        const std::int64_t lo = i * target, hi = lo + target;
        const std::int64_t t = lo / source, boundary = (t + 1) * source;
        a.target.push_back(int(t));
        a.here.push_back(std::uint32_t(std::min(hi, boundary) - lo));
        a.next.push_back(std::uint32_t(hi > boundary && t + 1 < target ? hi - boundary : 0));
    }
    return a;
}

int Reducer::Axis::firstSource(int t) const {
    return int(std::int64_t(t) * std::int64_t(target.size()) / targets);
}

// Rounds up, where firstSource rounds down, so that pixels partly covered at either end count:
// with 5 to 3, target 1 takes source pixels 1 to 3.
int Reducer::Axis::endSource(int t) const {
    const std::int64_t source = std::int64_t(target.size());
    return int(std::min(source, ((std::int64_t(t) + 1) * source + targets - 1) / targets));
}

Reducer::Reducer(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
    : sourceWidth_(sourceWidth), sourceHeight_(sourceHeight),
      columns_(axis(sourceWidth, std::max(targetWidth, 1))),
      rows_(axis(sourceHeight, std::max(targetHeight, 1))) {
    for (int t = 0; t < columns_.targets; ++t) {
        spanFirst_.push_back(columns_.firstSource(t));
        spanOffset_.push_back(int(spanWeights_.size()));
        for (int i = columns_.firstSource(t); i < columns_.endSource(t); ++i) {
            const std::size_t k = std::size_t(i);
            // A source pixel whose first target is not t began in t - 1, so its share here is the
            // spill in `next`.
            spanWeights_.push_back(columns_.target[k] == t ? columns_.here[k] : columns_.next[k]);
        }
    }
    // One offset more than there are columns, so that the last column also finds its end at t + 1.
    spanOffset_.push_back(int(spanWeights_.size()));
}

Rect Reducer::targetOf(const Rect& source) const {
    const int left = std::clamp(source.left, 0, sourceWidth_);
    const int right = std::clamp(source.right, 0, sourceWidth_);
    const int top = std::clamp(source.top, 0, sourceHeight_);
    const int bottom = std::clamp(source.bottom, 0, sourceHeight_);
    if (left >= right || top >= bottom) return {};
    // Gives an exclusive end: one past the last pixel's target, or two when it spills over. With 5
    // to 3, source pixel 1 alone gives targets [0, 2).
    auto end = [](const Axis& a, int last) {
        return a.target[std::size_t(last)] + (a.next[std::size_t(last)] ? 2 : 1);
    };
    return {columns_.target[std::size_t(left)], rows_.target[std::size_t(top)],
            end(columns_, right - 1), end(rows_, bottom - 1)};
}

// Although const, it writes the shared across_ and sums_, so two calls on one Reducer must not
// overlap.
void Reducer::reduce(const PixelBuffer& from, const PixelBuffer& to, const Rect& target) const {
    const int left = std::max(target.left, 0), right = std::min(target.right, targetWidth());
    const int top = std::max(target.top, 0), bottom = std::min(target.bottom, targetHeight());
    if (left >= right || top >= bottom) return;
    // The sums fit 32 bits: at most 255 times the source's width times its height, and a
    // frame is at most 4 x 977 by 4 x 585 pixels.
    const std::uint32_t whole = std::uint32_t(sourceWidth_) * std::uint32_t(sourceHeight_);
    const int width = right - left;
    const std::size_t n = std::size_t(width) * 4;
    across_.resize(n);
    sums_.assign(n * std::size_t(bottom - top), 0u);
    // Each source row is read once: added up across into the target columns, then down into
    // the one or two target rows it reaches.
    for (int j = rows_.firstSource(top); j < rows_.endSource(bottom - 1); ++j) {
        const auto* row = reinterpret_cast<const std::uint8_t*>(from.row(j));
        std::uint32_t* a = across_.data();
        for (int x = left; x < right; ++x, a += 4) {
            const std::uint8_t* p = row + std::size_t(spanFirst_[std::size_t(x)]) * 4;
            const std::uint32_t* w = &spanWeights_[std::size_t(spanOffset_[std::size_t(x)])];
            // Added to the start rather than indexed, as the last offset equals the vector's size.
            const std::uint32_t* end = &spanWeights_[0] + spanOffset_[std::size_t(x) + 1];
            std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
            for (; w != end; ++w, p += 4) {
                s0 += *w * p[0];
                s1 += *w * p[1];
                s2 += *w * p[2];
                s3 += *w * p[3];
            }
            a[0] = s0;
            a[1] = s1;
            a[2] = s2;
            a[3] = s3;
        }
        const std::size_t k = std::size_t(j);
        // This is -1 when the source row begins in the target row above the part; then only its
        // spill, d = 1, counts.
        const int y = rows_.target[k] - top;
        for (int d = 0; d < 2; ++d) {
            const std::uint32_t w = d ? rows_.next[k] : rows_.here[k];
            if (!w || y + d < 0 || y + d >= bottom - top) continue;
            std::uint32_t* s = &sums_[std::size_t(y + d) * n];
            for (std::size_t i = 0; i < n; ++i)
                s[i] += w * across_[i];
        }
    }
    // Rounded once, to the nearest; a division by a constant done as a multiplication, checked.
    const double inverse = 1.0 / double(whole);
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* s = &sums_[std::size_t(y - top) * n];
        auto* out = reinterpret_cast<std::uint8_t*>(to.row(y)) + std::size_t(left) * 4;
        for (std::size_t i = 0; i < n; ++i) {
            // Half the divisor makes the division round to nearest: with whole 15, a sum of 37
            // gives 44 / 15 = 2, and 38 gives 45 / 15 = 3.
            const std::uint64_t v = std::uint64_t(s[i]) + whole / 2;
            std::uint64_t q = std::uint64_t(double(v) * inverse);
            // The product with the inverse may fall just beside a whole number: if 45 / 15 came
            // out under 3, q would be cut to 2, and 3 * 15 <= 45 puts it right.
            if (q * whole > v)
                --q;
            else if ((q + 1) * whole <= v)
                ++q;
            out[i] = std::uint8_t(q);
        }
    }
}

} // namespace core
