#pragma once

#include "core/optics/exact.h"
#include "core/picture/canvas.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Teaching aids drawn over the picture, each off unless asked for; with none on the picture is
// exactly the plain one.
struct Aids {
    bool twoF = false;  // dots and labels at twice the focal length on both sides
    bool scale = false; // a centimetre ruler on the axis and the values in cm (1 px = 1 mm)
    bool sight = false; // a marker at the edge pointing to an image out of the picture
    bool lines = false; // rays, axis and lens 3 px wide; rays numbered, each its own dashes
    constexpr bool any() const { return twoF || scale || sight || lines; }
    friend bool operator==(const Aids&, const Aids&) = default;
};

// The aids' names in scene files, links and vireska-render's --aids, in the order the menus
// list them, and the flag each names.
inline constexpr std::array<std::string_view, 4> aidNames = {"2f", "scale", "sight", "lines"};
inline constexpr bool Aids::*aidFlags[] = {&Aids::twoF, &Aids::scale, &Aids::sight, &Aids::lines};
// The names of the aids that are on, comma-separated in that order; empty for none.
std::string aidsList(const Aids& aids);
// A list as aidsList writes it (any order, empty for none), or one Czech line saying what is
// wrong with it.
struct AidsParse {
    std::optional<Aids> aids;
    std::string error;
};
AidsParse parseAids(std::string_view list);

// Where a lens's aids are drawn: its lens, its focal length and what it has found of the image.
struct AidScene {
    int lensX;             // x of the lens
    int nearX;             // the focal point on the object's side
    bool nearIsImageFocus; // F´ on the object's side, as for a diverging lens
    int objx, objy;
    bool imageExists;
    int obrazx, obrazy;
    double a, acarka, f, z;
    bool imageShown;
    int valuesX, valuesTop; // the block of values in cm, beside the panel
    ExactImage exact;       // the values in cm of the image
    // Whether the block gives a` and y`: only where the image or the panel is ticked, so
    // that the values do not give away what the pupils are to find.
    bool imageValues = true;
};

namespace aids {

// A length in picture pixels as centimetres (1 px = 1 mm), "%1 cm" with the panel's separator.
std::string inCm(double millimetres);

// The marks at 2F and 2F´, after the focal points.
void twoF(Canvas& c, const AidScene& s);
// The ruler along the axis, and the block of values in cm. Each aid leaves the canvas's pen,
// brush, font and current point as it found them.
void ruler(Canvas& c, const AidScene& s);
// a, f and y always; a` and y` with s.imageValues, their rows left empty without. No Z: the
// panel gives it, from the picture's pixels.
void valuesInCm(Canvas& c, const AidScene& s);
// The marker at the picture's edge toward an image out of sight; nothing when the image is
// in the picture or there is none.
void sight(Canvas& c, const AidScene& s, bool inCm);

// A canvas over another that draws 1-px lines 3 px wide and breaks dashed lines into long
// solid dashes, with a pattern of its own for each ray (1-3; 0 outside the rays). The pen,
// brush and font the drawing leaves are handed back by finish(), as if drawn directly.
class WideLines : public Canvas {
public:
    explicit WideLines(Canvas& inner);
    void startRay(int ray);
    void finish();
    Canvas& inner() { return inner_; }

    void fillRect(int left, int top, int right, int bottom) override;
    void lineTo(int x, int y) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, std::string_view text) override;

private:
    void put();
    void numberRay(Point from, Point to);
    Canvas& inner_;
    int ray_ = 0;
    bool numbered_ = true;
};

} // namespace aids
} // namespace core
