/*
 * Wraps stb_truetype to give glyph numbers, metrics, coverage bitmaps and outlines of the two
 * embedded faces. The constructor parses the font tables once; later calls read the same bytes
 * through info_, so the data must outlive the Face. Callers turn a code point into a glyph number
 * with glyph() and pass that number to the other methods.
 */
#include "core/picture/face.h"

#include <cstddef>

// The rasteriser is a well-kept single-header library; its own code is not held to the
// program's warning flags.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

extern const unsigned char vireska_face_main[];
extern const std::size_t vireska_face_main_size;
extern const unsigned char vireska_face_fallback[];
extern const std::size_t vireska_face_fallback_size;

namespace core {

struct Face::Info {
    stbtt_fontinfo font;
};

Face::Face(const unsigned char* data, std::size_t size)
    : data_(data), size_(size), info_(new Info) {
    stbtt_InitFont(&info_->font, data, stbtt_GetFontOffsetForIndex(data, 0));
    // Read from the font's head table, whose position is known only after stbtt_InitFont. The
    // value is big-endian: bytes 8 and 0 give 2048.
    unitsPerEm_ = data[info_->font.head + 18] << 8 | data[info_->font.head + 19];
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    ascender_ = ascent;
    // The library reports the descent as negative below the baseline; the sign is turned so that
    // -400 becomes 400.
    descender_ = -descent;
}

// Defined here because Info is complete only in this file, and deleting it needs the full type.
Face::~Face() {
    delete info_;
}

const Face& Face::main() {
    // Built on the first call and shared from then on; C++ makes this initialisation happen once
    // even with several threads.
    static const Face face(vireska_face_main, vireska_face_main_size);
    return face;
}

const Face& Face::fallback() {
    static const Face face(vireska_face_fallback, vireska_face_fallback_size);
    return face;
}

int Face::glyph(char32_t codePoint) const {
    // The check comes before the cast, which could turn a huge value into a negative int; 0 is the
    // missing glyph.
    return codePoint > 0x10ffff ? 0 : stbtt_FindGlyphIndex(&info_->font, int(codePoint));
}

int Face::advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, glyph, &advance, &bearing);
    return advance;
}

int Face::kerning(int left, int right) const {
    return stbtt_GetGlyphKernAdvance(&info_->font, left, right);
}

Face::Bitmap Face::render(int glyph, int pixels, float shift) const {
    const float scale = stbtt_ScaleForMappingEmToPixels(&info_->font, float(pixels));
    Bitmap b;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box must be computed with the same scale and shift as the drawing below, or the bitmap
    // would not fit the glyph. Its y runs downward, so top is negative for a glyph rising above
    // the baseline.
    stbtt_GetGlyphBitmapBoxSubpixel(&info_->font, glyph, scale, scale, shift, 0, &x0, &y0, &x1,
                                    &y1);
    b.left = x0;
    b.top = y0;
    b.width = x1 - x0;
    b.height = y1 - y0;
    // A glyph without ink, such as a space, gives an empty bitmap; its advance still has to be
    // applied.
    if (b.width <= 0 || b.height <= 0) return {};
    b.coverage.assign(std::size_t(b.width) * std::size_t(b.height), 0);
    stbtt_MakeGlyphBitmapSubpixel(&info_->font, b.coverage.data(), b.width, b.height, b.width,
                                  scale, scale, shift, 0, glyph);
    return b;
}

std::vector<Face::Step> Face::outline(int glyph) const {
    stbtt_vertex* vertices = nullptr;
    const int n = stbtt_GetGlyphShape(&info_->font, glyph, &vertices);
    std::vector<Step> steps;
    steps.reserve(std::size_t(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i) {
        const stbtt_vertex& v = vertices[i];
        // The bundled faces are TrueType: no cubic curves.
        const Step::Kind kind = v.type == STBTT_vmove   ? Step::Kind::Move
                                : v.type == STBTT_vline ? Step::Kind::Line
                                                        : Step::Kind::Curve;
        steps.push_back({kind, v.x, v.y, v.cx, v.cy});
    }
    // The library allocated the vertices for the caller, so they are released once the steps have
    // been copied.
    stbtt_FreeShape(&info_->font, vertices);
    return steps;
}

} // namespace core
