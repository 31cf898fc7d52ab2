/*
 * Records a picture's drawing calls so that addDiffering can compare them with the previous
 * picture's and mark what the differing ones may have touched.
 */
#include "core/picture/drawnops.h"

#include <algorithm>
#include <utility>

namespace core {

void DrawnOps::add(DrawnOp op) {
    if (complete_) now_.push_back(std::move(op));
}

void DrawnOps::lose() {
    complete_ = comparable_ = false;
    now_.clear();
}

void DrawnOps::keep(bool on) {
    kept_ = on;
    lose();
    last_.clear();
}

void DrawnOps::nextPicture(bool shown) {
    // Must come before complete_ is reset below, while it still describes the picture that just
    // ended.
    comparable_ = complete_ && shown;
    std::swap(last_, now_);
    now_.clear();
    complete_ = kept_;
}

void DrawnOps::restart() {
    comparable_ = false;
    now_.clear();
    complete_ = kept_;
}

void DrawnOps::addDiffering(Damage& d) const {
    const auto add = [&](const DrawnOp& op) {
        if (op.kind == DrawnOp::Kind::Line)
            d.addSegment(op.x1, op.y1, op.x2, op.y2, op.reach);
        else
            d.add(op.box);
    };
    // Calls are matched by position, so one inserted early can make all later ones differ too.
    for (std::size_t i = 0; i < std::max(last_.size(), now_.size()); ++i) {
        const bool inLast = i < last_.size(), inNow = i < now_.size();
        if (inLast && inNow && last_[i] == now_[i]) continue;
        if (inLast) add(last_[i]);
        if (inNow) add(now_[i]);
    }
}

} // namespace core
