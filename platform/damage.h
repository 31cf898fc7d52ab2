#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>

#include <array>
#include <vector>

namespace platform {

// Which parts of a picture changed: for every band of rows, a few spans of columns that cover
// every pixel touched. Coarse enough to cost next to nothing, fine enough that a window copies
// about what the rays really cover, not the width between the outermost two.
class Damage {
public:
    explicit Damage(QSize size);

    void add(const QRect& rect);
    // The pixels within `reach` of the segment, which may run far outside the picture.
    void addSegment(int x1, int y1, int x2, int y2, int reach);
    void addAll();
    void add(const Damage& other);
    void clear();
    bool isEmpty() const;
    QRegion region() const;
    // Every covered rectangle, in picture pixels, bands from the top.
    template <class F> void forEachRect(F&& f) const {
        for (int b = 0; b < int(bands_.size()); ++b)
            for (int k = 0; k < bands_[b].count; ++k)
                f(QRect(
                    QPoint(bands_[b].left[k], b * bandRows),
                    QPoint(bands_[b].right[k], std::min((b + 1) * bandRows, size_.height()) - 1)));
    }

private:
    void addSpan(int band, int left, int right);

    static constexpr int bandRows = 16;
    static constexpr int maxSpans = 4;
    // Spans kept apart only if more than this many columns lie between them.
    static constexpr int minGap = 24;
    struct Band {
        int count = 0;
        std::array<int, maxSpans + 1> left{}, right{}; // sorted, disjoint, gaps > minGap
    };
    QSize size_;
    std::vector<Band> bands_;
};

} // namespace platform
