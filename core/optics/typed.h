#pragma once

#include "core/optics/scene.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// A scene typed as numbers, as a textbook problem gives it: the object's distance a from the
// lens, the focal length f and the object's height y, in centimetres (one picture pixel is one
// millimetre) or in pixels. Either decimal separator is read; a diverging lens's f may be typed
// negative, as textbooks write it.
struct TypedInput {
    std::string_view a, f, y;
    bool cm = true;
};

struct TypedScene {
    // The nearest scene the scroll bars can hold, its boxes those of the scene it starts from;
    // nothing when a value is not good.
    std::optional<Scene> scene;
    // One Czech line naming the first value that is not good, and which (0 a, 1 f, 2 y).
    std::string error;
    int field = -1;
    // What the scene holds, in the typed unit with the picture's separator: a line saying the
    // typed scene is set exactly, or "Nastaví se a = 25 cm, f = 10 cm, y = 4,2 cm".
    std::string nearest;
    bool exact = false;
};

TypedScene typedScene(LensKind lens, const Scene& from, const TypedInput& input);

// A scene's a, f and y as the dialog starts with them, in the unit, with the picture's
// separator and no unit after them.
std::array<std::string, 3> typedValues(LensKind lens, const Scene& scene, bool cm);

} // namespace core
