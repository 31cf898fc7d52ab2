#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace core {

// A rectangle of picture pixels, right and bottom edges excluded.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool isEmpty() const { return left >= right || top >= bottom; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Which parts of a picture changed: for every band of rows, a few spans of columns, each with
// the rows it reaches within the band, that cover every pixel touched. Coarse enough to cost
// next to nothing, fine enough that a window copies about what the rays really cover: not the
// width between the outermost two, nor a whole band of rows for a ray that runs level.
class Damage {
public:
    // Every rectangle lies within one band of this many rows.
    static constexpr int bandRows = 16;

    Damage(int width, int height);

    void add(const Rect& rect);
    // The pixels within `reach` of the segment, which may run far outside the picture.
    void addSegment(int x1, int y1, int x2, int y2, int reach);
    void addAll();
    void add(const Damage& other);
    void clear();
    bool isEmpty() const;
    // The pixels covered.
    std::int64_t area() const {
        std::int64_t n = 0;
        forEachRect(
            [&](const Rect& r) { n += std::int64_t(r.right - r.left) * (r.bottom - r.top); });
        return n;
    }
    // Every covered rectangle, sorted by bands, then columns, and disjoint.
    template <class F> void forEachRect(F&& f) const {
        for (const Band& b : bands_)
            for (int k = 0; k < b.count; ++k)
                f(Rect{b.left[k], b.top[k], b.right[k] + 1, b.bottom[k]});
    }
    // The same pixels in the form a window system's region takes: sorted by rows, then columns,
    // and rectangles that share a row share their top and bottom too.
    template <class F> void forEachBandedRect(F&& f) const {
        for (const Band& b : bands_) {
            // The rows where a span starts or ends cut the band into strips.
            std::array<int, 2 * maxSpans> cuts;
            int n = 0;
            for (int k = 0; k < b.count; ++k)
                cuts[n++] = b.top[k], cuts[n++] = b.bottom[k];
            std::sort(cuts.begin(), cuts.begin() + n);
            n = int(std::unique(cuts.begin(), cuts.begin() + n) - cuts.begin());
            for (int i = 0; i + 1 < n; ++i)
                for (int k = 0; k < b.count; ++k)
                    if (b.top[k] <= cuts[i] && cuts[i + 1] <= b.bottom[k])
                        f(Rect{b.left[k], cuts[i], b.right[k] + 1, cuts[i + 1]});
        }
    }

    // Every covered rectangle, joined where that saves a rectangle at the cost of at most `slack`
    // pixels that are in neither: for a front end that pays more for another call than for a few
    // more pixels. The rectangles cover what forEachRect covers; they may overlap.
    std::vector<Rect> joinedRects(int slack) const;

private:
    void addSpan(int band, int left, int right, int top, int bottom);

    static constexpr int maxSpans = 4;
    // Spans kept apart only if more than this many columns lie between them.
    static constexpr int minGap = 24;
    struct Band {
        int count = 0;
        std::array<int, maxSpans + 1> left{}, right{}; // sorted, disjoint, gaps > minGap
        std::array<int, maxSpans + 1> top{}, bottom{}; // rows, bottom excluded
    };
    int width_, height_;
    std::vector<Band> bands_;
};

// The pixels of `rects`, which may overlap, in the form a window system's region keeps them:
// sorted by rows, then columns, rectangles that share a row share their top and bottom, spans
// that touch are one, and rows that go on as the rows above them belong to the same rectangles.
// Two sets of rectangles covering the same pixels give the same list.
std::vector<Rect> bandedUnion(const std::vector<Rect>& rects);

} // namespace core
