#pragma once

#include "core/picture/canvas.h"
#include "core/picture/damage.h"

#include <string>
#include <vector>

namespace core {

// One drawing call over a backdrop, with the pen, brush and font it drew with, and the pixels it
// may have touched: a segment widened by `reach`, or `box`.
struct DrawnOp {
    enum class Kind { Fill, Line, Ellipse, Text } kind;
    int x1, y1, x2, y2;
    std::string text;
    Pen pen;
    Brush brush;
    Font font;
    int reach = 0;
    Rect box;
    friend bool operator==(const DrawnOp&, const DrawnOp&) = default;
};

// The calls that drew a picture over its backdrop, kept until the next picture over the same
// backdrop. Where both make the same calls in the same order, a pixel that no differing call
// touched is the same in both: only the calls that differ can have changed what a window shows.
class DrawnOps {
public:
    // Whether a call drawn now is kept.
    bool keeping() const { return complete_; }
    void add(DrawnOp op);
    // No calls kept from now on (on: false), for a canvas whose changes are every pixel written.
    void keep(bool on);
    // Pixels were drawn by other means: the calls no longer tell the whole picture.
    void lose();
    // A new picture begins over the backdrop of the last one; `shown`: the last one is what the
    // window shows, all its changes taken.
    void nextPicture(bool shown);
    // A picture begins over another backdrop, or the backdrop itself was drawn.
    void restart();
    // The changes so far were taken while the picture was drawn.
    void taken() { comparable_ = false; }

    // Whether the last picture and this one are told wholly by their calls, the last one shown.
    bool comparable() const { return comparable_; }
    // Adds to `d` every pixel the calls that differ between the two may have touched.
    void addDiffering(Damage& d) const;

private:
    std::vector<DrawnOp> last_, now_;
    bool complete_ = false, comparable_ = false, kept_ = true;
};

} // namespace core
