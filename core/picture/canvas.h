#pragma once

#include <cstdint>
#include <string_view>

namespace core {

// 0xAARRGGBB with an opaque alpha, the layout of a 32-bit RGB pixel.
using Color = std::uint32_t;

constexpr Color rgb(int r, int g, int b) {
    return 0xff000000u | Color(r & 0xff) << 16 | Color(g & 0xff) << 8 | Color(b & 0xff);
}

// The colour constants the pictures use.
inline constexpr Color clBlack = rgb(0, 0, 0);
inline constexpr Color clNavy = rgb(0, 0, 128);
inline constexpr Color clRed = rgb(255, 0, 0);
inline constexpr Color clGreen = rgb(0, 128, 0);
inline constexpr Color clBlue = rgb(0, 0, 255);
inline constexpr Color clCream = rgb(255, 251, 240);
inline constexpr Color clWhite = rgb(255, 255, 255);
// The default text colour of controls and of a new canvas font.
inline constexpr Color clWindowText = rgb(0, 0, 0);

enum class PenStyle { Solid, Dash, DashDot };
inline constexpr PenStyle psSolid = PenStyle::Solid;
inline constexpr PenStyle psDash = PenStyle::Dash;
inline constexpr PenStyle psDashDot = PenStyle::DashDot;

struct Pen {
    Color color = clBlack;
    int width = 1;
    PenStyle style = psSolid;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// Always solid.
struct Brush {
    Color color = clWhite;
    friend bool operator==(const Brush&, const Brush&) = default;
};

// Only colour and height change; the face is the program's own. A positive height is the full
// character cell in pixels, a negative one the character height without internal leading.
struct Font {
    Color color = clWindowText;
    int height = -11;
    friend bool operator==(const Font&, const Font&) = default;
};

struct Point {
    int x = 0, y = 0;
    friend bool operator==(Point, Point) = default;
};

// The drawing surface of a picture, with the classic immediate-mode operations in picture
// pixels (origin top-left, y downward; anything outside the picture is clipped). Pen, brush
// and font are plain members that persist from call to call and from one picture to the next.
class Canvas {
public:
    Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    virtual ~Canvas() = default;

    Pen pen;
    Brush brush;
    Font font;

    // Right and bottom edges excluded; no outline.
    virtual void fillRect(int left, int top, int right, int bottom) = 0;
    void moveTo(int x, int y) { current_ = {x, y}; }
    // From the current point, which then moves to (x, y). A 1-pixel pen leaves out the end
    // point; a wider one strokes with round ends.
    virtual void lineTo(int x, int y) = 0;
    // Inscribed in the box with corners (x1, y1) and (x2, y2), outlined with the pen and filled
    // with the brush; the current point is kept.
    virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
    // UTF-8 text with the top-left of its first character cell at (x, y), the cells filled
    // with the brush first; the current point then moves to (x + the text's width, y).
    virtual void textOut(int x, int y, std::string_view text) = 0;

    Point penPos() const { return current_; }

private:
    Point current_;
};

} // namespace core
