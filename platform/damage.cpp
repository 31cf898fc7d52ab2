/*
 * Records the changed area as column spans, at most four for each band of 16 rows. Rectangles and
 * segments are cut into bands, and addSpan() clips each piece to the width and merges it with its
 * neighbours. The result may cover more than was touched, in exchange for short lists. region()
 * hands the spans out as rectangles, and clear() starts the next round.
 */
#include "platform/damage.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Rounded up: 100 rows make 7 bands, the last with 4 rows.
Damage::Damage(QSize size) : size_(size), bands_((size.height() + bandRows - 1) / bandRows) {}

void Damage::addSpan(int band, int left, int right) {
    left = std::max(left, 0);
    right = std::min(right, size_.width() - 1);
    if (left > right) return;
    Band& b = bands_[band];
    // Merge every span within reach of the new one into it, then insert it in order.
    int k = 0;
    // Both ends of a span are inclusive. One ending at 10 merges with one starting at 34 but stays
    // apart from one starting at 35.
    while (k < b.count && b.right[k] + minGap < left)
        ++k;
    int e = k;
    // right grows with each merge, so one new span can chain several old ones together.
    while (e < b.count && b.left[e] <= right + minGap) {
        left = std::min(left, b.left[e]);
        right = std::max(right, b.right[e]);
        ++e;
    }
    const int removed = e - k;
    if (removed == 0) {
        // Opens slot k; the arrays have one slot more than maxSpans for this moment.
        for (int i = b.count; i > k; --i)
            b.left[i] = b.left[i - 1], b.right[i] = b.right[i - 1];
        ++b.count;
    } else {
        // The merged spans shrink to slot k and the rest close up: with k 0, two merged and three
        // in all, slot 2 moves to 1.
        for (int i = k + 1; i + removed - 1 < b.count; ++i)
            b.left[i] = b.left[i + removed - 1], b.right[i] = b.right[i + removed - 1];
        b.count -= removed - 1;
    }
    b.left[k] = left;
    b.right[k] = right;
    if (b.count <= maxSpans) return;
    // Too many: join the two spans with the narrowest gap.
    int best = 0;
    for (int i = 1; i + 1 < b.count; ++i)
        if (b.left[i + 1] - b.right[i] < b.left[best + 1] - b.right[best]) best = i;
    // The columns between the two now count as changed too.
    b.right[best] = b.right[best + 1];
    for (int i = best + 1; i + 1 < b.count; ++i)
        b.left[i] = b.left[i + 1], b.right[i] = b.right[i + 1];
    --b.count;
}

void Damage::add(const QRect& rect) {
    const QRect r = rect & QRect(QPoint(0, 0), size_);
    if (r.isEmpty()) return;
    for (int b = r.top() / bandRows; b <= r.bottom() / bandRows; ++b)
        addSpan(b, r.left(), r.right());
}

void Damage::addSegment(int x1, int y1, int x2, int y2, int reach) {
    const double top = std::min(y1, y2) - reach, bottom = std::max(y1, y2) + reach;
    if (bottom < 0 || top > size_.height() - 1) return;
    const int firstBand = int(std::max(0.0, top)) / bandRows;
    const int lastBand =
        std::min(int(bands_.size()) - 1, int(std::min(bottom, size_.height() - 1.0)) / bandRows);
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    for (int b = firstBand; b <= lastBand; ++b) {
        // Where the segment runs within this band's rows, widened by the reach.
        double lo, hi;
        // A horizontal segment would divide by zero below.
        if (dy == 0) {
            lo = std::min(x1, x2), hi = std::max(x1, x2);
        } else {
            auto xAt = [&](double y) {
                const double t = std::clamp((y - y1) / dy, 0.0, 1.0);
                return x1 + t * dx;
            };
            // From (0,0) to (100,100) with reach 2, band 1 looks at rows 14 to 33, and the span
            // becomes 12 to 35.
            const double a = xAt(b * bandRows - reach), c = xAt((b + 1) * bandRows - 1 + reach);
            lo = std::min(a, c), hi = std::max(a, c);
        }
        lo -= reach, hi += reach;
        if (hi < 0 || lo > size_.width() - 1) continue;
        // Clamped before the conversion, as a far value may not fit an int; addSpan() clips the
        // rest.
        addSpan(b, int(std::floor(std::max(lo, -1.0))),
                int(std::ceil(std::min(hi, double(size_.width())))));
    }
}

void Damage::addAll() {
    add(QRect(QPoint(0, 0), size_));
}

// Bands are matched by index, so both must be of the same size.
void Damage::add(const Damage& other) {
    for (size_t b = 0; b < bands_.size(); ++b)
        for (int k = 0; k < other.bands_[b].count; ++k)
            addSpan(int(b), other.bands_[b].left[k], other.bands_[b].right[k]);
}

void Damage::clear() {
    for (Band& b : bands_)
        b.count = 0;
}

bool Damage::isEmpty() const {
    for (const Band& b : bands_)
        if (b.count) return false;
    return true;
}

QRegion Damage::region() const {
    // Already sorted by rows, then columns, and disjoint: handed over as they are.
    std::vector<QRect> rects;
    forEachRect([&](const QRect& r) { rects.push_back(r); });
    QRegion out;
    out.setRects(rects.data(), int(rects.size()));
    return out;
}

} // namespace platform
