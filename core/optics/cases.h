#pragma once

#include "core/formats/scenefile.h"

#include <span>

namespace core {

// A textbook case of school optics, ready to open: every box ticked.
struct ReadyCase {
    const char* name; // as the menu shows it, from the table of texts
    SceneFile file;
    // Whether the lens forms an image (not for an object in the focal point); where it does,
    // the whole image arrow lies inside the picture.
    bool formsImage;
};

std::span<const ReadyCase> readyCases(LensKind lens);

} // namespace core
