#pragma once

#include "core/picture/canvas.h"

#include <string>
#include <vector>

namespace core {

// One drawing call with the pen, brush and font it drew with.
struct Op {
    enum class Kind { Fill, Line, Ellipse, Text } kind = Kind::Fill;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // a text's top-left corner is (x1, y1)
    std::string text;
    Pen pen;
    Brush brush;
    Font font;
    friend bool operator==(const Op&, const Op&) = default;
};

// The drawing calls of a picture, in order: what the lens draws, for a renderer to turn into
// pixels and for the listing, SVG and PDF to format. Pen, brush, font and the current point
// persist from one picture to the next, as on a canvas that keeps them; clear() begins a new
// picture and keeps them.
class Picture : public Canvas {
public:
    void fillRect(int left, int top, int right, int bottom) override;
    void lineTo(int x, int y) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    // The current point moves past the text by its width in the bundled face.
    void textOut(int x, int y, std::string_view text) override;

    const std::vector<Op>& ops() const { return ops_; }
    void clear() { ops_.clear(); }

private:
    std::vector<Op> ops_;
};

// The calls on another canvas, each with its own pen, brush and font.
void drawOn(const std::vector<Op>& ops, Canvas& c);

// One call as a line of the listing (vireska-render --ops):
//   fill LEFT TOP RIGHT BOTTOM #brush
//   line X1 Y1 X2 Y2 #pen WIDTH solid|dash|dashdot
//   ellipse X1 Y1 X2 Y2 #pen WIDTH #brush
//   text X Y #font HEIGHT TEXT
std::string listingLine(const Op& op);
std::vector<std::string> listing(const std::vector<Op>& ops);
// The calls of a listing; false at the first line it cannot read (`ops` then holds those
// before it).
bool readListing(const std::vector<std::string>& lines, std::vector<Op>& ops);

} // namespace core
