#pragma once

#include "core/picture/linerast.h"

#include <string>

namespace core {

// A PNG of an opaque picture (0xffRRGGBB pixels): 8-bit RGB rows with the "Up" filter, deflated
// as runs. Our pictures are large flat areas, where this is many times quicker than a general
// encoder with its per-row filter search, at about the same size.
std::string encodePng(const PixelBuffer& picture);

} // namespace core
