/*
 * Keeps the changed area of a picture as a few column spans per band of rows. Rectangles and
 * segments are cut into bands, and each piece goes through addSpan, which clips it and merges it
 * with close neighbours, so the spans stay sorted and few. Merging may add untouched pixels but
 * drops none that were added inside the picture. joinedRects goes further and trades extra pixels
 * for fewer rectangles, while bandedUnion works on plain rectangles and covers them exactly.
 */
#include "core/picture/damage.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace core {

// The band count rounds up so that a shorter last band still exists: 40 rows give (40 + 15) / 16 =
// 3 bands.
Damage::Damage(int width, int height)
    : width_(width), height_(height), bands_(std::size_t((height + bandRows - 1) / bandRows)) {}

// Columns are inclusive at both ends here, while bottom is excluded. Callers may pass rows far
// beyond the band, since they are cropped to it.
void Damage::addSpan(int band, int left, int right, int top, int bottom) {
    left = std::max(left, 0);
    right = std::min(right, width_ - 1);
    top = std::max(top, band * bandRows);
    bottom = std::min({bottom, (band + 1) * bandRows, height_});
    if (left > right || top >= bottom) return;
    Band& b = bands_[band];
    // Merge every span within reach of the new one into it, then insert it in order.
    int k = 0;
    // A span ending at column 10 is passed over if the new one starts at 35, but merged if it
    // starts at 34.
    while (k < b.count && b.right[k] + minGap < left)
        ++k;
    int e = k;
    while (e < b.count && b.left[e] <= right + minGap) {
        left = std::min(left, b.left[e]);
        right = std::max(right, b.right[e]);
        top = std::min(top, b.top[e]);
        bottom = std::max(bottom, b.bottom[e]);
        ++e;
    }
    const int removed = e - k;
    const auto move = [&](int to, int from) {
        b.left[to] = b.left[from], b.right[to] = b.right[from];
        b.top[to] = b.top[from], b.bottom[to] = b.bottom[from];
    };
    if (removed == 0) {
        // Shifts from the end so that no span is overwritten before it is copied; the arrays'
        // spare slot holds a fifth span until the join below.
        for (int i = b.count; i > k; --i)
            move(i, i - 1);
        ++b.count;
    } else {
        for (int i = k + 1; i + removed - 1 < b.count; ++i)
            move(i, i + removed - 1);
        b.count -= removed - 1;
    }
    b.left[k] = left, b.right[k] = right;
    b.top[k] = top, b.bottom[k] = bottom;
    if (b.count <= maxSpans) return;
    // Too many: join the two spans with the narrowest gap.
    int best = 0;
    // Gaps of 30, 50, 28 and 40 give best = 2, joining the third and fourth spans; on a tie the
    // leftmost pair wins.
    for (int i = 1; i + 1 < b.count; ++i)
        if (b.left[i + 1] - b.right[i] < b.left[best + 1] - b.right[best]) best = i;
    b.right[best] = b.right[best + 1];
    b.top[best] = std::min(b.top[best], b.top[best + 1]);
    b.bottom[best] = std::max(b.bottom[best], b.bottom[best + 1]);
    for (int i = best + 1; i + 1 < b.count; ++i)
        move(i, i + 1);
    --b.count;
}

void Damage::add(const Rect& rect) {
    const Rect r{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width_),
                 std::min(rect.bottom, height_)};
    if (r.isEmpty()) return;
    // The bottom row is excluded, so a rectangle with bottom 32 ends in band 31 / 16 = 1 and
    // leaves band 2 alone.
    for (int b = r.top / bandRows; b <= (r.bottom - 1) / bandRows; ++b)
        addSpan(b, r.left, r.right - 1, r.top, r.bottom);
}

void Damage::addSegment(int x1, int y1, int x2, int y2, int reach) {
    const double top = std::min(y1, y2) - reach, bottom = std::max(y1, y2) + reach;
    if (bottom < 0 || top > height_ - 1) return;
    const int firstBand = int(std::max(0.0, top)) / bandRows;
    const int lastBand =
        std::min(int(bands_.size()) - 1, int(std::min(bottom, height_ - 1.0)) / bandRows);
    // Rows, bottom excluded; addSpan keeps each band's share.
    const int rowsTop = int(std::max(top, -1.0)),
              rowsBottom = int(std::min(bottom, double(height_))) + 1;
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    for (int b = firstBand; b <= lastBand; ++b) {
        // Where the segment runs within this band's rows, widened by the reach.
        double lo, hi;
        if (dy == 0) {
            lo = std::min(x1, x2), hi = std::max(x1, x2);
        } else {
            auto xAt = [&](double y) {
                const double t = std::clamp((y - y1) / dy, 0.0, 1.0);
                return x1 + t * dx;
            };
            // Rows up to reach outside the band count too, as a point there can touch pixels
            // inside it. From (0, 0) to (100, 100) with reach 2, band 1 samples rows 14 and 33, so
            // columns 14 to 33, widened below to 12 to 35.
            const double a = xAt(b * bandRows - reach), c = xAt((b + 1) * bandRows - 1 + reach);
            lo = std::min(a, c), hi = std::max(a, c);
        }
        lo -= reach, hi += reach;
        if (hi < 0 || lo > width_ - 1) continue;
        // Clamped before the conversion, because a double outside int's range has no defined int
        // value; rounding goes outward so that no touched column is lost.
        addSpan(b, int(std::floor(std::max(lo, -1.0))),
                int(std::ceil(std::min(hi, double(width_)))), rowsTop, rowsBottom);
    }
}

void Damage::addAll() {
    add(Rect{0, 0, width_, height_});
}

void Damage::add(const Damage& other) {
    for (size_t b = 0; b < bands_.size(); ++b) {
        const Band& o = other.bands_[b];
        for (int k = 0; k < o.count; ++k)
            addSpan(int(b), o.left[k], o.right[k], o.top[k], o.bottom[k]);
    }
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

std::vector<Rect> Damage::joinedRects(int slack) const {
    std::vector<Rect> out;
    const auto area = [](const Rect& r) {
        return std::int64_t(r.right - r.left) * std::int64_t(r.bottom - r.top);
    };
    std::size_t open = 0; // rectangles before this one end above the band being joined
    forEachRect([&](const Rect& r) {
        while (open < out.size() && out[open].bottom < r.top)
            ++open;
        // Into the rectangle reaching this band that grows least, if little enough.
        Rect* best = nullptr;
        Rect bestJoined;
        std::int64_t bestExtra = std::int64_t(slack) + 1;
        for (std::size_t i = open; i < out.size(); ++i) {
            Rect& q = out[i];
            if (q.bottom < r.top) continue;
            const Rect j{std::min(q.left, r.left), std::min(q.top, r.top),
                         std::max(q.right, r.right), std::max(q.bottom, r.bottom)};
            // Pixels in neither rectangle: 10 x 16 above 12 x 16 with a common left edge joins to
            // 12 x 32, so 384 - 160 - 192 = 32. Overlap lowers the figure and can make it
            // negative.
            const std::int64_t extra = area(j) - area(q) - area(r);
            if (extra < bestExtra) best = &q, bestJoined = j, bestExtra = extra;
        }
        if (best)
            *best = bestJoined;
        else
            out.push_back(r);
    });
    return out;
}

std::vector<Rect> bandedUnion(const std::vector<Rect>& rects) {
    std::vector<int> cuts;
    for (const Rect& r : rects)
        if (!r.isEmpty()) cuts.push_back(r.top), cuts.push_back(r.bottom);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::vector<Rect> out;
    std::vector<std::pair<int, int>> spans;
    std::size_t band = 0; // where the last band of `out` begins
    // No rectangle starts or ends between two neighbouring cuts, so each one covers a strip's full
    // height or none of it.
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const int top = cuts[i], bottom = cuts[i + 1];
        spans.clear();
        for (const Rect& r : rects)
            if (!r.isEmpty() && r.top <= top && bottom <= r.bottom)
                spans.emplace_back(r.left, r.right);
        if (spans.empty()) continue;
        std::sort(spans.begin(), spans.end());
        std::size_t n = 0;
        // Compacts in place, as n never passes the span being read. Touching spans join because
        // right is excluded: (0, 10) and (10, 20) become (0, 20).
        for (const auto& s : spans)
            if (n && s.first <= spans[n - 1].second)
                spans[n - 1].second = std::max(spans[n - 1].second, s.second);
            else
                spans[n++] = s;
        spans.resize(n);
        // The strip continues the last band only if it starts where that band ends, with no empty
        // strip between, and has identical spans. The first test also keeps out[band] from being
        // read while out is empty.
        const auto same = [&] {
            if (band == out.size() || out.size() - band != n || out[band].bottom != top)
                return false;
            for (std::size_t k = 0; k < n; ++k)
                if (out[band + k].left != spans[k].first || out[band + k].right != spans[k].second)
                    return false;
            return true;
        };
        if (same()) {
            for (std::size_t k = band; k < out.size(); ++k)
                out[k].bottom = bottom;
            continue;
        }
        band = out.size();
        for (const auto& [left, right] : spans)
            out.push_back(Rect{left, top, right, bottom});
    }
    return out;
}

} // namespace core
