#pragma once

#include "core/picture/canvas.h"
#include "core/picture/linerast.h"

#include <string_view>
#include <vector>

namespace core {

class Face;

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

// A text laid out as drawText draws it, for drawing it elsewhere (as outlines, say).
struct TextGlyph {
    const Face* face;
    int glyph;
    int x26; // the glyph's origin from the text's left edge, 1/64 picture pixel
};
struct TextLayout {
    int pixelSize = 0; // the em, picture pixels
    int ascent = 0;    // the baseline below the top of the cells, picture pixels
    int cell = 0;      // the cells' height
    int width = 0;     // the cells' width
    std::vector<TextGlyph> glyphs;
};
TextLayout textLayout(int fontHeight, std::string_view utf8);

// Fills the character cells whose top-left corner is (x, y) with `paper` and draws the text on
// them in `ink`, on a bitmap of `scale` device pixels per picture pixel; clipped to the bitmap.
// Returns the cells' width.
int drawText(const PixelBuffer& buf, int scale, int x, int y, int fontHeight, std::string_view utf8,
             Color ink, Color paper);

} // namespace core
