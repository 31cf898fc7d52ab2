#pragma once

#include "core/formats/scenefile.h"
#include "core/ui/texts.h"

#include <span>

namespace core {

// A textbook case of school optics, ready to open: every box ticked.
struct ReadyCase {
    TextKey key; // its name in the table of texts
    // The name as the menu shows it, in the program's language now; while a prediction hides
    // the image, one that says nothing of the image.
    std::string_view name(bool predicting = false) const {
        return text(predicting ? predictKey : key);
    }
    SceneFile file;
    // Whether the lens forms an image (not for an object in the focal point); where it does,
    // the whole image arrow lies inside the picture.
    bool formsImage;
    TextKey predictKey; // the name while predicting: the object's place alone
};

std::span<const ReadyCase> readyCases(LensKind lens);

} // namespace core
