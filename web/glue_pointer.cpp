// Dragging in the page's picture: what a press takes, where the scroll bars go, and the handles
// a finger aims at. The geometry is the desktop's (core/optics/pointer.h).
#include "core/optics/pointer.h"
#include "web/glue.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

using core::Grab;

struct Handle {
    Grab grab;
    core::Point at;
};

// What a finger may take, in the order the desktop prefers them where reaches overlap: the tip,
// the focal point, the middle of the shaft; the other focal point lies alone beyond the lens.
constexpr std::array<Grab, 4> grabs = {Grab::Tip, Grab::Focus, Grab::Shaft, Grab::Mirror};
constexpr int ownReach[] = {core::tipReach, core::focusReach, core::shaftReach, core::focusReach};

std::array<Handle, 4> handles(const core::Lens& lens) {
    std::array<Handle, 4> out;
    for (std::size_t i = 0; i < grabs.size(); ++i)
        out[i] = {grabs[i], core::handleOf(lens.kind(), lens, grabs[i])};
    return out;
}

int squared(core::Point a, core::Point b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// A finger's reach covers neighbouring parts, and a fixed order would let the tip take a press
// aimed at the middle of a short shaft: of the parts within reach, the one whose handle is
// nearest wins, the desktop's order deciding a tie.
Grab fingerGrab(const core::Lens& lens, core::Point p, int reach) {
    Grab best = Grab::None;
    int bestDistance = 0, i = 0;
    for (const Handle& h : handles(lens)) {
        const int d = squared(p, h.at);
        if (core::reaches(lens.kind(), lens, p, h.grab, std::max(reach, ownReach[i++])) &&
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
// shaft, 3 the focal point, 4 the other focal point. reach 0 is the mouse's, as on the desktop;
// a finger's or pen's reach is larger, in picture pixels.
EMSCRIPTEN_KEEPALIVE int vw_grabAt(int bench, int x, int y, int reach) {
    const core::Lens& l = glue::lesson().lens(glue::benchAt(bench));
    return int(reach > 0 ? fingerGrab(l, {x, y}, reach) : core::grabAt(l.kind(), l, {x, y}));
}

// The three scroll bars' positions, as JSON [bar1, bar2, bar3], that put what `grab` holds at
// (x, y); the page sets each bar that changes, which runs its handler.
EMSCRIPTEN_KEEPALIVE const char* vw_dragTo(int bench, int grab, int x, int y) {
    const std::size_t b = glue::benchAt(bench);
    const Grab g = grab >= 1 && grab <= 4 ? Grab(grab) : Grab::None;
    const core::Controls to =
        core::dragTo(glue::lesson().optic(b), g, {x, y}, glue::lesson().controls(b));
    return glue::reply(glue::Json{to.scrollBar1, to.scrollBar2, to.scrollBar3});
}

// The handles of the bench's scene as JSON [[grab, x, y], ...], in picture pixels.
EMSCRIPTEN_KEEPALIVE const char* vw_handles(int bench) {
    glue::Json out = glue::Json::array();
    for (const Handle& h : handles(glue::lesson().lens(glue::benchAt(bench))))
        out.push_back({int(h.grab), h.at.x, h.at.y});
    return glue::reply(out);
}

} // extern "C"
