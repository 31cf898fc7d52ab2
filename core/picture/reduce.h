#pragma once

#include "core/picture/damage.h"
#include "core/picture/linerast.h"

#include <cstdint>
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
    int targetWidth() const { return columns_.targets; }
    int targetHeight() const { return rows_.targets; }

    // The target pixels that depend on the source pixels of `source` (clipped to the frame).
    Rect targetOf(const Rect& source) const;

    // Computes the target pixels of `target` (clipped to the target) from `from` into `to`.
    void reduce(const PixelBuffer& from, const PixelBuffer& to, const Rect& target) const;

private:
    // Along an axis: the first target pixel each source pixel reaches, and how much of it lies
    // there and in the next one (in 1/target of a source pixel: a source pixel is `target`
    // long, a target pixel `source` long, so a source pixel reaches at most two).
    struct Axis {
        std::vector<int> target;
        std::vector<std::uint32_t> here, next;
        int targets;
        // The source pixels target t depends on: [firstSource(t), endSource(t)).
        int firstSource(int t) const;
        int endSource(int t) const;
    };
    static Axis axis(int source, int target);

    int sourceWidth_, sourceHeight_;
    Axis columns_, rows_;
    // Across a row the other way round, so that each target pixel adds up in registers: the
    // source pixels of target column t are from `spanFirst[t]`, their weights
    // `spanWeights[spanOffset[t] .. spanOffset[t + 1])`.
    std::vector<int> spanFirst_, spanOffset_;
    std::vector<std::uint32_t> spanWeights_;
    // Sums kept between calls to spare allocating them: across a source row, and per target
    // row of the part being reduced.
    mutable std::vector<std::uint32_t> across_, sums_;
};

} // namespace core
