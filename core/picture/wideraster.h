#pragma once

#include "core/picture/linerast.h"

namespace core {

// A stroke of `width` pixels along the segment from (x1, y1) to (x2, y2), with round ends: every
// pixel whose centre lies within width / 2 of the segment (pixel centres at whole coordinates).
// A segment of length zero draws nothing. Only the visible rows are walked.
// With scale > 1 (at most 8), on a bitmap of `scale` device pixels per picture pixel: the same
// stroke in device pixels, coordinates and width given in picture pixels; picture pixel x covers
// device pixels x*scale .. x*scale + scale - 1, its centre the centre of that block.
void drawWideLine(const PixelBuffer& buf, int x1, int y1, int x2, int y2, int width,
                  std::uint32_t ink, int scale = 1);

// The circle inscribed in the square box with corners (x1, y1) and (x2, y2): the ring of pixels
// within width / 2 of it in `ink`, the pixels inside the ring in `fill`. Returns false, drawing
// nothing, when the box is not a square. `scale` as for drawWideLine.
bool drawCircle(const PixelBuffer& buf, int x1, int y1, int x2, int y2, int width,
                std::uint32_t ink, std::uint32_t fill, int scale = 1);

} // namespace core
