#include "core/textraster.h"

namespace core {

// Placeholder until the face's own rasteriser lands: cells only.
int textWidth(int, std::string_view utf8) {
    return int(utf8.size()) * 10;
}

int cellHeight(int fontHeight) {
    return fontHeight > 0 ? fontHeight : -fontHeight * 13 / 11;
}

int drawText(const PixelBuffer&, int, int, int, int fontHeight, std::string_view utf8, Color,
             Color) {
    (void)fontHeight;
    return int(utf8.size()) * 10;
}

} // namespace core
