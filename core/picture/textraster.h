#pragma once

#include "core/picture/canvas.h"
#include "core/picture/linerast.h"

#include <string_view>

namespace core {

// Text in the program's bundled face (Liberation Sans, with a DejaVu cut for the characters it
// lacks), laid out and rasterised by the program itself: the same pixels everywhere.
// A positive canvas font height is the full character cell; a negative one the character height
// without internal leading.

// The width of the text's character cells in picture pixels.
int textWidth(int fontHeight, std::string_view utf8);
// The height of the character cells in picture pixels.
int cellHeight(int fontHeight);
// The face's pixel size (the em) drawn for a canvas font height: for a positive height the
// largest whose cell fits in it.
int pixelSize(int fontHeight);

// Fills the character cells whose top-left corner is (x, y) with `paper` and draws the text on
// them in `ink`, on a bitmap of `scale` device pixels per picture pixel; clipped to the bitmap.
// Returns the cells' width.
int drawText(const PixelBuffer& buf, int scale, int x, int y, int fontHeight, std::string_view utf8,
             Color ink, Color paper);

} // namespace core
