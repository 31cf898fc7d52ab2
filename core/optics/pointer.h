#pragma once

#include "core/optics/scene.h"
#include "core/picture/canvas.h"

namespace core {

// What a press of the left button in the picture takes hold of.
enum class Grab {
    None,
    Tip,    // the object's tip: objx and objy
    Shaft,  // the object's shaft below the tip: objx alone
    Focus,  // the focal point the "ohnisko" bar sets: fx alone
    Mirror, // the other focal point, beyond the lens: fx, mirrored about the lens
};

// Reach of the pointer, in picture pixels.
inline constexpr int tipReach = 6, shaftReach = 4, focusReach = 6;
// The optical axis, where the object stands and the focal points lie, in both lenses.
inline constexpr int axisY = 297;

// Where a grab's handle is: the tip, the focal points on the axis, the middle of the shaft.
Point handleOf(LensKind lens, const Scene& scene, Grab grab);

// Whether a press at p is within `reach` of what `grab` names (never of Grab::None); a finger
// needs more reach than the mouse's.
bool reaches(LensKind lens, const Scene& scene, Point p, Grab grab, int reach);

// What a press at p takes hold of in a lens's scene. The tip wins over the focal point, the
// focal point, drawn over the object's foot, over the shaft; the other focal point lies alone.
Grab grabAt(LensKind lens, const Scene& scene, Point p);

// The scroll bar positions that put what `grab` holds at p, each clamped to its bar's range;
// the bars the grab does not move keep their positions from `now`.
Controls dragTo(LensKind lens, Grab grab, Point p, Controls now);

} // namespace core
