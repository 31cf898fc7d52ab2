// Dragging in the page's picture: what a press takes, where the scroll bars go, and the handles
// a finger aims at. The geometry is the desktop's (core/optics/pointer.h).
#include "core/optics/pointer.h"
#include "web/glue.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

using core::Grab;

struct Handle {
    Grab grab;
    core::Point at;
};

// The points a finger aims at, in the order the desktop prefers them where reaches overlap: the
// tip, the focal point, the middle of the shaft.
std::array<Handle, 3> handles(const core::Scene& s) {
    return {{{Grab::Tip, {s.objx, s.objy}},
             {Grab::Focus, {s.fx, core::axisY}},
             {Grab::Shaft, {s.objx, (s.objy + core::axisY) / 2}}}};
}

int squared(core::Point a, core::Point b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// A finger's reach covers neighbouring parts, and a fixed order would let the tip take a press
// aimed at the middle of a short shaft: of the parts within reach, the one whose handle is
// nearest wins, the desktop's order deciding a tie.
Grab fingerGrab(core::LensKind kind, const core::Scene& s, core::Point p, int reach) {
    const int own[] = {core::tipReach, core::focusReach, core::shaftReach};
    Grab best = Grab::None;
    int bestDistance = 0, i = 0;
    for (const Handle& h : handles(s)) {
        const int d = squared(p, h.at);
        if (core::reaches(kind, s, p, h.grab, std::max(reach, own[i++])) &&
            (best == Grab::None || d < bestDistance)) {
            best = h.grab;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int vw_pictureWidth() {
    return core::pictureWidth;
}

EMSCRIPTEN_KEEPALIVE int vw_pictureHeight() {
    return core::pictureHeight;
}

// What a press at (x, y), in picture pixels, takes on the bench: 0 nothing, 1 the tip, 2 the
// shaft, 3 the focal point. reach 0 is the mouse's, as on the desktop; a finger's or pen's
// reach is larger, in picture pixels.
EMSCRIPTEN_KEEPALIVE int vw_grabAt(int lens, int x, int y, int reach) {
    const core::Lens& l = glue::bench(lens).lens;
    return int(reach > 0 ? fingerGrab(l.kind(), l, {x, y}, reach)
                         : core::grabAt(l.kind(), l, {x, y}));
}

// The three scroll bars' positions, as JSON [bar1, bar2, bar3], that put what `grab` holds at
// (x, y); the page sets each bar that changes, which runs its handler.
EMSCRIPTEN_KEEPALIVE const char* vw_dragTo(int lens, int grab, int x, int y) {
    glue::Bench& b = glue::bench(lens);
    const Grab g = grab >= 1 && grab <= 3 ? Grab(grab) : Grab::None;
    const core::Controls to = core::dragTo(b.lens.kind(), g, {x, y}, b.controls);
    return glue::reply('[' + std::to_string(to.scrollBar1) + ',' + std::to_string(to.scrollBar2) +
                       ',' + std::to_string(to.scrollBar3) + ']');
}

// The handles of the bench's scene as JSON [[grab, x, y], ...], in picture pixels.
EMSCRIPTEN_KEEPALIVE const char* vw_handles(int lens) {
    std::string out = "[";
    for (const Handle& h : handles(glue::bench(lens).lens))
        out += (out.size() > 1 ? ",[" : "[") + std::to_string(int(h.grab)) + ',' +
               std::to_string(h.at.x) + ',' + std::to_string(h.at.y) + ']';
    return glue::reply(out + ']');
}

} // extern "C"
