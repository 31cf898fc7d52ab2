#include "core/picture/reduce.h"

#include <algorithm>
#include <cstdint>

namespace core {

std::vector<Reducer::Span> Reducer::spans(int source, int target) {
    // Source pixel i covers [i * target, (i + 1) * target), target pixel t covers
    // [t * source, (t + 1) * source): whole numbers throughout.
    std::vector<Span> out(std::size_t(std::max(target, 0)));
    for (int t = 0; t < target; ++t) {
        const std::int64_t lo = std::int64_t(t) * source, hi = lo + source;
        Span& s = out[std::size_t(t)];
        s.first = int(lo / target);
        for (std::int64_t i = s.first; i * target < hi && i < source; ++i) {
            const std::int64_t a = std::max(lo, i * target), b = std::min(hi, (i + 1) * target);
            s.weights.push_back(unsigned(b - a));
        }
    }
    return out;
}

Reducer::Reducer(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
    : sourceWidth_(sourceWidth), sourceHeight_(sourceHeight),
      columns_(spans(sourceWidth, targetWidth)), rows_(spans(sourceHeight, targetHeight)) {}

Rect Reducer::targetOf(const Rect& source) const {
    const int tw = targetWidth(), th = targetHeight();
    const int left = std::clamp(source.left, 0, sourceWidth_);
    const int right = std::clamp(source.right, 0, sourceWidth_);
    const int top = std::clamp(source.top, 0, sourceHeight_);
    const int bottom = std::clamp(source.bottom, 0, sourceHeight_);
    if (left >= right || top >= bottom) return {};
    // Target t covers source [t * S / T, (t + 1) * S / T).
    auto firstOf = [](int s, int size, int target) { return int(std::int64_t(s) * target / size); };
    auto endOf = [](int s, int size, int target) {
        return int((std::int64_t(s) * target + size - 1) / size);
    };
    return {firstOf(left, sourceWidth_, tw), firstOf(top, sourceHeight_, th),
            endOf(right, sourceWidth_, tw), endOf(bottom, sourceHeight_, th)};
}

Rect Reducer::reduce(const PixelBuffer& from, const PixelBuffer& to, const Rect& source) const {
    const Rect t = targetOf(source);
    if (t.isEmpty()) return t;
    const std::uint64_t whole = std::uint64_t(sourceWidth_) * std::uint64_t(sourceHeight_);
    const int width = t.right - t.left;
    std::vector<std::uint32_t> across(std::size_t(width) * 4);
    std::vector<std::uint64_t> sum(std::size_t(width) * 4);
    for (int y = t.top; y < t.bottom; ++y) {
        std::fill(sum.begin(), sum.end(), 0);
        const Span& rowSpan = rows_[std::size_t(y)];
        for (std::size_t j = 0; j < rowSpan.weights.size(); ++j) {
            const auto* src =
                reinterpret_cast<const std::uint8_t*>(from.row(rowSpan.first + int(j)));
            // Across the row first, then weighted by how much of the row the target covers.
            for (int x = t.left; x < t.right; ++x) {
                const Span& colSpan = columns_[std::size_t(x)];
                std::uint32_t c[4] = {};
                const std::uint8_t* p = src + std::size_t(colSpan.first) * 4;
                for (unsigned w : colSpan.weights) {
                    for (int k = 0; k < 4; ++k)
                        c[k] += w * p[k];
                    p += 4;
                }
                for (int k = 0; k < 4; ++k)
                    across[std::size_t(x - t.left) * 4 + std::size_t(k)] = c[k];
            }
            const std::uint64_t wy = rowSpan.weights[j];
            for (std::size_t i = 0; i < sum.size(); ++i)
                sum[i] += wy * across[i];
        }
        auto* out = reinterpret_cast<std::uint8_t*>(to.row(y)) + std::size_t(t.left) * 4;
        for (std::size_t i = 0; i < sum.size(); ++i)
            out[i] = std::uint8_t((sum[i] + whole / 2) / whole);
    }
    return t;
}

} // namespace core
