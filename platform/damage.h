#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>

#include <vector>

namespace platform {

// Which parts of a picture changed: for every band of rows, the columns from the leftmost to
// the rightmost pixel touched. Coarse enough to cost nothing, fine enough that a window copies
// only about what a diagonal ray really covers.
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

private:
    void addSpan(int band, int left, int right);

    static constexpr int bandRows = 16;
    QSize size_;
    std::vector<int> left_, right_; // per band; empty when left > right
};

} // namespace platform
