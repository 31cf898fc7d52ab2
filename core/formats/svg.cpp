/*
 * Turns a picture's recorded calls into SVG text. pictureSvg writes the header and the escaped
 * title, then hands each call in turn to the helper for its kind, and the helpers append to one
 * shared string. Numbers pass through the two put functions, which do not depend on the locale.
 * Whole pixels are 64-bit integers and fractions are doubles, so the argument's type picks the
 * overload. The order of the calls is kept, because SVG paints later elements over earlier ones.
 */
#include "core/formats/svg.h"

#include "core/optics/scene.h"
#include "core/picture/face.h"
#include "core/picture/textraster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace core {

namespace {

// Thousandths of a pixel, trailing zeros dropped: plenty for a glyph's curves. Rounded in
// integers after one IEEE product, so the digits are the same everywhere.
void put(std::string& out, double v) {
    // 0.05 becomes 50 thousandths and is written "0.05"; 12.5 becomes 12500 and is written "12.5".
    const std::int64_t thousandths = std::llround(v * 1000);
    // The sign is taken after rounding, so -0.0004 gives "0" and not "-0".
    if (thousandths < 0) out += '-';
    // Negated as unsigned, since the lowest 64-bit value has no positive counterpart in the signed
    // type.
    const std::uint64_t a =
        thousandths < 0 ? 0 - std::uint64_t(thousandths) : std::uint64_t(thousandths);
    out += std::to_string(a / 1000);
    if (unsigned fraction = unsigned(a % 1000)) {
        out += '.';
        // Starting at the hundreds keeps leading zeros: 50 gives '0', then '5', and the loop ends
        // once nothing is left.
        for (unsigned digit = 100; fraction > 0; digit /= 10) {
            out += char('0' + fraction / digit);
            fraction %= digit;
        }
    }
}

// A plain int converts equally well to double and to int64_t, so callers must cast it or the call
// is ambiguous.
void put(std::string& out, std::int64_t v) {
    out += std::to_string(v);
}

// name="value" for each pair, a leading blank before each.
void attribute(std::string& out, const char* name, double v) {
    out += ' ';
    out += name;
    out += "=\"";
    put(out, v);
    out += '"';
}

void attribute(std::string& out, const char* name, std::int64_t v) {
    out += ' ';
    out += name;
    out += "=\"";
    put(out, v);
    out += '"';
}

void colour(std::string& out, const char* name, Color c) {
    static constexpr char digits[] = "0123456789abcdef";
    out += ' ';
    out += name;
    out += "=\"#";
    // Six hex digits from the highest of the low 24 bits down: 0x12ab00 gives "#12ab00". Higher
    // bits are left out.
    for (int shift = 20; shift >= 0; shift -= 4)
        out += digits[c >> shift & 0xf];
    out += '"';
}

// Right and bottom lie just outside the box, so x from 10 to 13 is a width of 3. The edges are
// 64-bit so that a text's box, a position plus a size, cannot overflow an int.
void rect(std::string& out, std::int64_t left, std::int64_t top, std::int64_t right,
          std::int64_t bottom, Color fill) {
    if (right <= left || bottom <= top) return; // draws nothing, as on the bitmap
    out += "<rect";
    attribute(out, "x", left);
    attribute(out, "y", top);
    attribute(out, "width", right - left);
    attribute(out, "height", bottom - top);
    colour(out, "fill", fill);
    out += "/>\n";
}

void line(std::string& out, const Op& op) {
    out += "<line";
    attribute(out, "x1", op.x1 + 0.5);
    attribute(out, "y1", op.y1 + 0.5);
    attribute(out, "x2", op.x2 + 0.5);
    attribute(out, "y2", op.y2 + 0.5);
    colour(out, "stroke", op.pen.color);
    // Width is tested before style: a pen wider than 1 is solid with round ends whatever its
    // style. A thinner one gets no stroke-width, for which SVG takes 1.
    if (op.pen.width > 1) {
        attribute(out, "stroke-width", std::int64_t(op.pen.width));
        out += " stroke-linecap=\"round\"";
    } else if (op.pen.style != psSolid) {
        // The bitmap's patterns, 18 on, 6 off and 9 on, 6 off, 3 on, 6 off, count steps along
        // the line's major axis: a slanted line's dashes are that much longer. The square root
        // of an exact integer is correctly rounded everywhere.
        const double dx = std::abs(double(op.x2) - op.x1), dy = std::abs(double(op.y2) - op.y1);
        const double steps = std::max(dx, dy);
        const double k = steps > 0 ? std::sqrt(dx * dx + dy * dy) / steps : 1;
        out += " stroke-dasharray=\"";
        const int dash[] = {18, 6}, dashDot[] = {9, 6, 3, 6};
        const bool dashed = op.pen.style == psDash;
        const int* pattern = dashed ? dash : dashDot;
        for (int i = 0, n = dashed ? 2 : 4; i < n; ++i) {
            if (i > 0) out += ',';
            put(out, pattern[i] * k);
        }
        out += '"';
    }
    out += "/>\n";
}

void ellipse(std::string& out, const Op& op) {
    // Right and bottom edges are outside the box, as for a fill.
    const double cx = (double(op.x1) + op.x2) / 2, cy = (double(op.y1) + op.y2) / 2;
    // The outline runs through pixel centres: x1 = 10 and x2 = 21 give centre 15.5 and radius 5,
    // and a stroke 1 wide then fills 10 to 21 exactly.
    const double rx = std::abs(double(op.x2) - 1 - op.x1) / 2;
    const double ry = std::abs(double(op.y2) - 1 - op.y1) / 2;
    // Both radii are whole or half numbers, which doubles hold exactly, so comparing with == is
    // reliable here.
    out += rx == ry ? "<circle" : "<ellipse";
    attribute(out, "cx", cx);
    attribute(out, "cy", cy);
    if (rx == ry) {
        attribute(out, "r", rx);
    } else {
        attribute(out, "rx", rx);
        attribute(out, "ry", ry);
    }
    colour(out, "fill", op.brush.color);
    colour(out, "stroke", op.pen.color);
    attribute(out, "stroke-width", std::int64_t(std::max(1, op.pen.width)));
    out += "/>\n";
}

void point(std::string& out, double x, double y) {
    put(out, x);
    out += ',';
    put(out, y);
}

void text(std::string& out, const Op& op) {
    if (op.text.empty()) return;
    const TextLayout l = textLayout(op.font.height, op.text);
    // The background goes first, under the glyphs, and is drawn even when the text turns out to be
    // blanks only.
    rect(out, op.x1, op.y1, std::int64_t(op.x1) + l.width, std::int64_t(op.y1) + l.cell,
         op.brush.color);
    std::string d;
    const double baseline = double(op.y1) + l.ascent;
    for (const TextGlyph& g : l.glyphs) {
        // From the face's units to pixels: at 16 pixels and 2048 units per em, 1024 units are 8
        // pixels.
        const double scale = double(l.pixelSize) / g.face->unitsPerEm();
        // x26 counts 64ths of a pixel from the text's left edge, so 96 is 1.5 pixels.
        const double originX = op.x1 + g.x26 / 64.0;
        const auto x = [&](int units) { return originX + units * scale; };
        // Subtracted because the face's y grows upwards and the picture's downwards.
        const auto y = [&](int units) { return baseline - units * scale; };
        bool open = false;
        for (const Face::Step& s : g.face->outline(g.glyph)) {
            switch (s.kind) {
            case Face::Step::Kind::Move:
                // A new contour first closes the one before it; the glyph's last contour is closed
                // after the loop.
                d += open ? "ZM" : "M";
                open = true;
                break;
            case Face::Step::Kind::Line:
                d += 'L';
                break;
            case Face::Step::Kind::Curve:
                // SVG's quadratic curve takes the control point first; the end point is added
                // below, as for the other steps.
                d += 'Q';
                point(d, x(s.cx), y(s.cy));
                d += ' ';
                break;
            }
            point(d, x(s.x), y(s.y));
        }
        if (open) d += 'Z';
    }
    if (d.empty()) return; // blanks only
    out += "<path";
    colour(out, "fill", op.font.color);
    out += " d=\"";
    out += d;
    out += "\"/>\n";
}

} // namespace

// Bytes of multi-byte UTF-8 characters pass unchanged; the cast to unsigned keeps them from
// counting as control characters where char is signed. An apostrophe is not escaped, so an
// attribute holding the result needs double quotes.
void xmlEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Control characters are not allowed in XML; the title loses them.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out += c;
        }
    }
}

std::string pictureSvg(const std::vector<Op>& ops, std::string_view title) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    attribute(out, "width", std::int64_t(pictureWidth));
    attribute(out, "height", std::int64_t(pictureHeight));
    out += " viewBox=\"0 0 " + std::to_string(pictureWidth) + ' ' + std::to_string(pictureHeight) +
           "\">\n<title>";
    xmlEscaped(out, title);
    // sheetPageSvg cuts the drawing out between the first "</title>" with its line break and the
    // last "</svg>", so the title is written even when empty and this ending must stay as it is.
    out += "</title>\n";
    for (const Op& op : ops) {
        switch (op.kind) {
        case Op::Kind::Fill:
            rect(out, op.x1, op.y1, op.x2, op.y2, op.brush.color);
            break;
        case Op::Kind::Line:
            line(out, op);
            break;
        case Op::Kind::Ellipse:
            ellipse(out, op);
            break;
        case Op::Kind::Text:
            text(out, op);
            break;
        }
    }
    out += "</svg>\n";
    return out;
}

} // namespace core
