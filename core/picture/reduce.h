#pragma once

#include "core/picture/damage.h"
#include "core/picture/linerast.h"

#include <vector>

namespace core {

// A frame shown smaller than it was drawn: each target pixel is the average of the source
// pixels it covers, weighted by how much of each it covers, rounded once. Every line keeps its
// weight (none vanishes between samples), the result is the same in every browser, and a part
// of the target depends only on the source under it, so that only what changed is reduced
// again. Works on each byte of a pixel alike, whatever the byte order.
class Reducer {
public:
    Reducer(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

    int sourceWidth() const { return sourceWidth_; }
    int targetWidth() const { return int(columns_.size()); }
    int targetHeight() const { return int(rows_.size()); }

    // The target pixels that depend on the source pixels of `source` (clipped to the frame).
    Rect targetOf(const Rect& source) const;

    // Computes the target pixels of targetOf(source) from `from` into `to`; returns them.
    Rect reduce(const PixelBuffer& from, const PixelBuffer& to, const Rect& source) const;

private:
    // The source pixels one target pixel covers along an axis, from `first`, with the length
    // of each one it covers (in 1/target of a source pixel; they add up to the source size).
    struct Span {
        int first;
        std::vector<unsigned> weights;
    };
    static std::vector<Span> spans(int source, int target);

    int sourceWidth_, sourceHeight_;
    std::vector<Span> columns_, rows_;
};

} // namespace core
