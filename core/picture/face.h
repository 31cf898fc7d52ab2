#pragma once

#include <cstdint>
#include <vector>

namespace core {

// One of the bundled TrueType faces, read in place from the program image.
class Face {
public:
    // The program's face (Liberation Sans) and the cut of DejaVu Sans for what it lacks.
    static const Face& main();
    static const Face& fallback();

    // 0 when the face has no glyph for the code point.
    int glyph(char32_t codePoint) const;
    int unitsPerEm() const { return unitsPerEm_; }
    int ascender() const { return ascender_; }   // font units, up
    int descender() const { return descender_; } // font units, down (positive)
    int advance(int glyph) const;                // font units
    int kerning(int left, int right) const;      // font units

    // A glyph's coverage (0..255) at `pixels` pixels per em, its origin shifted right by
    // `shift` device pixels (0 <= shift < 1): `left` and `top` place the bitmap relative to the
    // origin on the baseline.
    struct Bitmap {
        int left = 0, top = 0, width = 0, height = 0;
        std::vector<std::uint8_t> coverage;
    };
    Bitmap render(int glyph, int pixels, float shift) const;

    // A glyph's outline in font units, y up: closed contours of lines and quadratic curves,
    // each contour starting with a move. (x, y) is where a step ends, (cx, cy) a curve's
    // control point.
    struct Step {
        enum class Kind { Move, Line, Curve } kind;
        int x, y, cx, cy;
    };
    std::vector<Step> outline(int glyph) const;

    // The face file itself.
    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face();

private:
    Face(const unsigned char* data, std::size_t size);

    const unsigned char* data_;
    std::size_t size_;
    struct Info;
    Info* info_;
    int unitsPerEm_ = 2048, ascender_ = 0, descender_ = 0;
};

} // namespace core
