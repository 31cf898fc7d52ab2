#pragma once

// The `--ops` lines a lens draws, and helpers to write the expected ones.
#include "core/formats/numfmt.h"
#include "core/optics/lens.h"
#include "core/picture/picture.h"

#include <string>
#include <vector>

namespace ops {

using Ops = std::vector<std::string>;

inline Ops operator+(Ops a, const Ops& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A scene with every box ticked unless told otherwise.
struct Scene : core::Scene {
    constexpr Scene(int x, int y, int f, bool p1 = true, bool p2 = true, bool p3 = true,
                    bool obraz = true, bool info = true)
        : core::Scene{x, y, f, p1, p2, p3, obraz, info} {}

    constexpr Scene bare() const { return {objx, objy, fx, false, false, false, false, false}; }
};

inline core::Scene toCore(const Scene& s) {
    return s;
}

inline Ops listed(const core::Picture& c) {
    return core::listing(c.ops());
}

// Sets the scene and redraws it whole on `c`, a new picture.
inline Ops draw(core::Lens& lens, const Scene& s, core::Picture& c) {
    static_cast<core::Scene&>(lens) = toCore(s);
    c.clear();
    lens.kresby(c);
    return listed(c);
}

inline Ops draw(core::Lens& lens, const Scene& s) {
    core::Picture c;
    return draw(lens, s, c);
}

// Listing colours.
inline const std::string green = "#008000";
inline const std::string red = "#ff0000";
inline const std::string blue = "#0000ff";
inline const std::string navy = "#000080";

inline std::string line(int x1, int y1, int x2, int y2, const std::string& colour, int width,
                        const char* style = "solid") {
    using std::to_string;
    return "line " + to_string(x1) + ' ' + to_string(y1) + ' ' + to_string(x2) + ' ' +
           to_string(y2) + ' ' + colour + ' ' + to_string(width) + ' ' + style;
}

inline std::string text(int x, int y, const std::string& colour, int height, const std::string& s) {
    using std::to_string;
    return "text " + to_string(x) + ' ' + to_string(y) + ' ' + colour + ' ' + to_string(height) +
           ' ' + s;
}

// A focal-point dot: navy 3-px outline on the cream background.
inline std::string dot(int x) {
    return "ellipse " + std::to_string(x - 2) + " 295 " + std::to_string(x + 2) +
           " 299 #000080 3 #fffbf0";
}

// An arrow drawn with a 3-px pen: shaft from the axis to the tip, then both barbs.
inline Ops arrow(int x, int tipY, int barbDy, const std::string& colour) {
    return {line(x, 297, x, tipY, colour, 3), line(x, tipY, x - 11, tipY + barbDy, colour, 3),
            line(x, tipY, x + 11, tipY + barbDy, colour, 3)};
}

// Every occurrence of `from` replaced, as when the panel shows another decimal separator.
inline Ops replaced(Ops ops, const std::string& from, const std::string& to) {
    for (std::string& op : ops)
        for (size_t at = op.find(from); at != std::string::npos; at = op.find(from, at + to.size()))
            op.replace(at, from.size(), to);
    return ops;
}

// Compares op lists as text, so that a failure shows a line-by-line diff.
inline std::string lines(const Ops& ops) {
    std::string out;
    for (const std::string& op : ops)
        out += op + '\n';
    return out;
}

// Restores the decimal separator that a test changes.
struct SeparatorGuard {
    char32_t saved = core::decimalSeparator();
    ~SeparatorGuard() { core::setDecimalSeparator(saved); }
};

} // namespace ops
