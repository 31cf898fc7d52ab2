#pragma once

#include "core/picture/canvas.h"

#include <cstddef>
#include <cstdint>

namespace core {

// A 32-bit pixel buffer (e.g. the bits of a QImage::Format_RGB32 image). strideBytes must be a
// multiple of 4, as it always is for 32-bit QImage formats.
struct PixelBuffer {
    std::uint32_t* bits;
    std::ptrdiff_t strideBytes;
    int width;
    int height;

    std::uint32_t* row(int y) const {
        return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(bits) +
                                                std::ptrdiff_t(y) * strideBytes);
    }
};

// Draws a 1-pixel line from (x1, y1) towards (x2, y2), leaving out the end pixel (x2, y2) itself.
// Step i (0 <= i < n, n = max(|dx|, |dy|)) lies at major = start + i and at the minor offset
// floor((2*i*|dminor| + n) / (2*n)): the pixel nearest the exact line, ties away from the start.
// Pixels in the dashes of the pattern get `ink`, pixels in its gaps get `gap`; the pattern phase
// is counted from (x1, y1) on every call. Any int coordinates are allowed; only the visible part
// of the line is walked.
void drawThinLine(const PixelBuffer& buf, int x1, int y1, int x2, int y2, std::uint32_t ink,
                  std::uint32_t gap, PenStyle style);

// The same line on a bitmap of `scale` device pixels per picture pixel (1 <= scale <= 8).
// Coordinates are picture pixels; picture pixel x covers device pixels x*scale .. x*scale +
// scale - 1, and its centre is the centre of that block. The line is as long as the steps of
// drawThinLine (end pixel left out), and each device column (device row, for a steep line) gets
// `scale` pixels across it, the run whose centre is nearest the exact line between the centres
// of the end pixels (ties away from the start). Dashes and gaps are `scale` times as long. At
// scale 1 it draws what drawThinLine draws, only more slowly.
void drawScaledThinLine(const PixelBuffer& buf, int x1, int y1, int x2, int y2, int scale,
                        std::uint32_t ink, std::uint32_t gap, PenStyle style);

} // namespace core
