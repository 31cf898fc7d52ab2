/*
 * Records drawing calls as a list of Ops, replays the list on another Canvas, and turns it into
 * text lines and back. Each recording method copies the current pen, brush and font into its Op,
 * so a stored call does not depend on later changes to the canvas state. Lines and text also move
 * the current point, which the next line starts from. listingLine and readListing share one word
 * order and one table of style names, so a change to either side needs the same change in the
 * other.
 */
#include "core/picture/picture.h"

#include "core/picture/textraster.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <sstream>

namespace core {

void Picture::fillRect(int left, int top, int right, int bottom) {
    ops_.push_back({Op::Kind::Fill, left, top, right, bottom, {}, pen, brush, font});
}

// The start is read before moveTo overwrites it and is stored in the Op, so moves themselves need
// no entry in the list.
void Picture::lineTo(int x, int y) {
    const Point from = penPos();
    ops_.push_back({Op::Kind::Line, from.x, from.y, x, y, {}, pen, brush, font});
    moveTo(x, y);
}

void Picture::ellipse(int x1, int y1, int x2, int y2) {
    ops_.push_back({Op::Kind::Ellipse, x1, y1, x2, y2, {}, pen, brush, font});
}

void Picture::textOut(int x, int y, std::string_view text) {
    ops_.push_back({Op::Kind::Text, x, y, 0, 0, std::string(text), pen, brush, font});
    // Summed in 64 bits and capped: x = 2147483640 with a width of 20 ends at INT_MAX, not at a
    // wrapped negative.
    moveTo(int(std::min<std::int64_t>(std::int64_t(x) + textWidth(font.height, text), INT_MAX)), y);
}

void drawOn(const std::vector<Op>& ops, Canvas& c) {
    for (const Op& op : ops) {
        c.pen = op.pen;
        c.brush = op.brush;
        c.font = op.font;
        switch (op.kind) {
        case Op::Kind::Fill:
            c.fillRect(op.x1, op.y1, op.x2, op.y2);
            break;
        case Op::Kind::Line:
            c.moveTo(op.x1, op.y1);
            // lineTo starts at the canvas's current point, hence the moveTo before it.
            c.lineTo(op.x2, op.y2);
            break;
        case Op::Kind::Ellipse:
            c.ellipse(op.x1, op.y1, op.x2, op.y2);
            break;
        case Op::Kind::Text:
            c.textOut(op.x1, op.y1, op.text);
            break;
        }
    }
}

namespace {

std::string hex(Color c) {
    // Exactly '#', six digits and the terminator; masking off the top byte keeps it to six, so
    // 0xff102030 gives "#102030".
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06x", unsigned(c & 0xffffffu));
    return buf;
}

// Indexed by the PenStyle value, both when writing and when reading.
constexpr const char* styleNames[] = {"solid", "dash", "dashdot"};

// Puts a blank before every value, so numbers(3, 4) is " 3 4" and can follow a word directly.
template <class... Ints> std::string numbers(Ints... values) {
    std::string out;
    ((out += ' ', out += std::to_string(values)), ...);
    return out;
}

bool readColor(std::istream& in, Color& out) {
    std::string hex;
    if (!(in >> hex) || hex.size() != 7 || hex[0] != '#') return false;
    std::size_t used = 0;
    try {
        // The listing has no alpha, so colours come back opaque; stoul throws when no digit leads.
        out = 0xff000000u | Color(std::stoul(hex.substr(1), &used, 16));
    } catch (...) {
        return false;
    }
    // stoul stops quietly at the first non-digit: "12zz00" uses only 2 characters and is refused.
    return used == 6;
}

bool readStyle(std::istream& in, PenStyle& out) {
    std::string name;
    if (!(in >> name)) return false;
    for (int i = 0; i < 3; ++i)
        if (name == styleNames[i]) {
            out = PenStyle(i);
            return true;
        }
    return false;
}

} // namespace

std::string listingLine(const Op& op) {
    switch (op.kind) {
    case Op::Kind::Fill:
        return "fill" + numbers(op.x1, op.y1, op.x2, op.y2) + ' ' + hex(op.brush.color);
    case Op::Kind::Line:
        return "line" + numbers(op.x1, op.y1, op.x2, op.y2) + ' ' + hex(op.pen.color) +
               numbers(op.pen.width) + ' ' + styleNames[int(op.pen.style)];
    case Op::Kind::Ellipse:
        return "ellipse" + numbers(op.x1, op.y1, op.x2, op.y2) + ' ' + hex(op.pen.color) +
               numbers(op.pen.width) + ' ' + hex(op.brush.color);
    case Op::Kind::Text:
        return "text" + numbers(op.x1, op.y1) + ' ' + hex(op.font.color) + numbers(op.font.height) +
               ' ' + op.text;
    }
    return {};
}

std::vector<std::string> listing(const std::vector<Op>& ops) {
    std::vector<std::string> out;
    out.reserve(ops.size());
    for (const Op& op : ops)
        out.push_back(listingLine(op));
    return out;
}

// Appends to `ops` without clearing it. A blank line has no name and ends the reading with false.
bool readListing(const std::vector<std::string>& lines, std::vector<Op>& ops) {
    // Each call keeps the pen, brush and font of the one before, as the canvas did.
    Op op;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string name;
        in >> name;
        if (name == "fill") {
            op.kind = Op::Kind::Fill;
            if (!(in >> op.x1 >> op.y1 >> op.x2 >> op.y2) || !readColor(in, op.brush.color))
                return false;
        } else if (name == "line") {
            op.kind = Op::Kind::Line;
            if (!(in >> op.x1 >> op.y1 >> op.x2 >> op.y2) || !readColor(in, op.pen.color) ||
                !(in >> op.pen.width) || !readStyle(in, op.pen.style))
                return false;
        } else if (name == "ellipse") {
            op.kind = Op::Kind::Ellipse;
            if (!(in >> op.x1 >> op.y1 >> op.x2 >> op.y2) || !readColor(in, op.pen.color) ||
                !(in >> op.pen.width) || !readColor(in, op.brush.color))
                return false;
        } else if (name == "text") {
            op.kind = Op::Kind::Text;
            // Zero as textOut records them, not the corner left by an earlier line.
            op.x2 = op.y2 = 0;
            if (!(in >> op.x1 >> op.y1) || !readColor(in, op.font.color) || !(in >> op.font.height))
                return false;
            // The rest of the line after one blank, blanks and all.
            op.text.clear();
            // Only the one separator is dropped: two blanks after the height leave a text that
            // begins with a blank.
            if (in.get() == ' ') std::getline(in, op.text);
        } else {
            return false;
        }
        // `op` is reused, so an earlier text would otherwise stick to this call and spoil
        // comparison.
        if (op.kind != Op::Kind::Text) op.text.clear();
        ops.push_back(op);
    }
    return true;
}

} // namespace core
