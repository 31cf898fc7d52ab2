/*
 * Reads a listing back into drawing calls. Each line is split at its blanks, its colours and sizes
 * are read straight into the canvas's pen, brush or font, and the call is made only once the whole
 * line has been understood. Those settings stay on the canvas afterwards, even from a line that
 * fails partway.
 */
#include "core/picture/replay.h"

#include <sstream>

namespace core {

namespace {

bool readColor(std::istream& in, Color& out) {
    std::string hex;
    if (!(in >> hex) || hex.size() != 7 || hex[0] != '#') return false;
    std::size_t used = 0;
    try {
        // Listings leave out the top byte, so it is set to 0xff here.
        out = 0xff000000u | Color(std::stoul(hex.substr(1), &used, 16));
    } catch (...) {
        return false;
    }
    // stoul stops quietly at the first character that is no digit: "#12zz34" uses 2 of 6 and is
    // refused.
    return used == 6;
}

bool readStyle(std::istream& in, PenStyle& out) {
    std::string name;
    if (!(in >> name)) return false;
    if (name == "solid")
        out = psSolid;
    else if (name == "dash")
        out = psDash;
    else if (name == "dashdot")
        out = psDashDot;
    else
        return false;
    return true;
}

} // namespace

bool replay(const std::vector<std::string>& ops, Canvas& c) {
    for (const std::string& op : ops) {
        std::istringstream in(op);
        std::string name;
        in >> name;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (name == "fill") {
            if (!(in >> x1 >> y1 >> x2 >> y2) || !readColor(in, c.brush.color)) return false;
            c.fillRect(x1, y1, x2, y2);
        } else if (name == "line") {
            if (!(in >> x1 >> y1 >> x2 >> y2) || !readColor(in, c.pen.color) ||
                !(in >> c.pen.width) || !readStyle(in, c.pen.style))
                return false;
            // A listing has no lines for moves, so each line's start is set from its own
            // coordinates.
            c.moveTo(x1, y1);
            c.lineTo(x2, y2);
        } else if (name == "ellipse") {
            if (!(in >> x1 >> y1 >> x2 >> y2) || !readColor(in, c.pen.color) ||
                !(in >> c.pen.width) || !readColor(in, c.brush.color))
                return false;
            c.ellipse(x1, y1, x2, y2);
        } else if (name == "text") {
            if (!(in >> x1 >> y1) || !readColor(in, c.font.color) || !(in >> c.font.height))
                return false;
            // The rest of the line after one blank, blanks and all.
            std::string text;
            if (in.get() == ' ') std::getline(in, text);
            c.textOut(x1, y1, text);
        } else {
            // An empty line ends up here too, as its name stays empty.
            return false;
        }
    }
    return true;
}

} // namespace core
