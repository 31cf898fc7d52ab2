#include "platform/damage.h"

#include <algorithm>
#include <cmath>

namespace platform {

Damage::Damage(QSize size)
    : size_(size), left_((size.height() + bandRows - 1) / bandRows, size.width()),
      right_(left_.size(), -1) {}

void Damage::addSpan(int band, int left, int right) {
    left_[band] = std::min(left_[band], std::max(left, 0));
    right_[band] = std::max(right_[band], std::min(right, size_.width() - 1));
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
        std::min(int(left_.size()) - 1, int(std::min(bottom, size_.height() - 1.0)) / bandRows);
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
            const double a = xAt(b * bandRows - reach), c = xAt((b + 1) * bandRows - 1 + reach);
            lo = std::min(a, c), hi = std::max(a, c);
        }
        lo -= reach, hi += reach;
        if (hi < 0 || lo > size_.width() - 1) continue;
        addSpan(b, int(std::floor(std::max(lo, -1.0))),
                int(std::ceil(std::min(hi, double(size_.width())))));
    }
}

void Damage::addAll() {
    add(QRect(QPoint(0, 0), size_));
}

void Damage::add(const Damage& other) {
    for (size_t b = 0; b < left_.size(); ++b)
        if (other.left_[b] <= other.right_[b]) addSpan(int(b), other.left_[b], other.right_[b]);
}

void Damage::clear() {
    std::fill(left_.begin(), left_.end(), size_.width());
    std::fill(right_.begin(), right_.end(), -1);
}

bool Damage::isEmpty() const {
    for (size_t b = 0; b < left_.size(); ++b)
        if (left_[b] <= right_[b]) return false;
    return true;
}

QRegion Damage::region() const {
    QRegion out;
    // Bands with the same columns become one rectangle.
    for (size_t b = 0; b < left_.size();) {
        size_t e = b + 1;
        while (e < left_.size() && left_[e] == left_[b] && right_[e] == right_[b])
            ++e;
        if (left_[b] <= right_[b]) {
            const int top = int(b) * bandRows;
            const int bottom = std::min(int(e) * bandRows, size_.height()) - 1;
            out += QRect(QPoint(left_[b], top), QPoint(right_[b], bottom));
        }
        b = e;
    }
    return out;
}

} // namespace platform
