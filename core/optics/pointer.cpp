/*
 * Finds what a press in the picture takes hold of and turns a drag into scroll bar positions.
 * grabAt tries the parts in order of priority through reaches, which measures from the point
 * handleOf gives or, for the shaft, from its whole segment. dragTo returns a changed copy of the
 * controls; nothing here alters the scene.
 */
#include "core/optics/pointer.h"

#include <algorithm>

namespace core {

namespace {

int squared(int dx, int dy) {
    return dx * dx + dy * dy;
}

bool near(Point p, int x, int y, int reach) {
    return squared(p.x - x, p.y - y) <= reach * reach;
}

// Within reach of the vertical segment from (x, top) down to (x, bottom).
bool nearSegment(Point p, int x, int top, int bottom, int reach) {
    // Clamping y gives the segment's nearest point; std::clamp needs top <= bottom.
    const int y = std::clamp(p.y, top, bottom);
    return near(p, x, y, reach);
}

int clamped(int v, Range r) {
    return std::clamp(v, r.min, r.max);
}

} // namespace

Point handleOf(LensKind lens, const Scene& s, Grab grab) {
    switch (grab) {
    case Grab::Tip:
        return {s.objx, s.objy};
    case Grab::Shaft:
        return {s.objx, (s.objy + axisY) / 2};
    case Grab::Focus:
        return {s.fx, axisY};
    case Grab::Mirror:
        return {2 * lensX(lens) - s.fx, axisY};
    case Grab::None:
        break;
    }
    return {};
}

bool reaches(LensKind lens, const Scene& s, Point p, Grab grab, int reach) {
    switch (grab) {
    case Grab::Tip:
    case Grab::Focus:
    case Grab::Mirror: {
        const Point h = handleOf(lens, s, grab);
        return near(p, h.x, h.y, reach);
    }
    case Grab::Shaft:
        // A press level with the tip or above it never counts as the shaft.
        return p.y > s.objy && nearSegment(p, s.objx, s.objy, axisY, reach);
    case Grab::None:
        break;
    }
    return false;
}

Grab grabAt(LensKind lens, const Scene& s, Point p) {
    if (reaches(lens, s, p, Grab::Tip, tipReach)) return Grab::Tip;
    if (reaches(lens, s, p, Grab::Focus, focusReach)) return Grab::Focus;
    if (reaches(lens, s, p, Grab::Shaft, shaftReach)) return Grab::Shaft;
    if (reaches(lens, s, p, Grab::Mirror, focusReach)) return Grab::Mirror;
    return Grab::None;
}

Controls dragTo(LensKind lens, Grab grab, Point p, Controls now) {
    const ScrollBars bars = scrollBars(lens);
    switch (grab) {
    case Grab::Tip:
        // The y is clamped before it is turned into a position: a press at y 20 becomes 40, and
        // 310 - 40 gives bar position 270.
        now.scrollBar2 = clamped(p.x, bars.poloha);
        // The size bar's position is 310 - objy, so objy has the same range.
        now.scrollBar1 = objyFromVelikost(clamped(p.y, bars.velikost));
        break;
    case Grab::Shaft:
        now.scrollBar2 = clamped(p.x, bars.poloha);
        break;
    case Grab::Focus:
        now.scrollBar3 = clamped(p.x, bars.ohnisko);
        break;
    // By the diverging lens a press at x 800 gives 2 * 600 - 800 = 400; the clamp comes after the
    // mirroring.
    case Grab::Mirror:
        // The bar's point moves as far the other way.
        now.scrollBar3 = clamped(2 * lensX(lens) - p.x, bars.ohnisko);
        break;
    case Grab::None:
        break;
    }
    return now;
}

} // namespace core
