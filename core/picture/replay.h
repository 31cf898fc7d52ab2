#pragma once

#include "core/picture/canvas.h"

#include <string>
#include <vector>

namespace core {

// Draws a listing made by a Recorder onto another canvas, call by call, with the pen, brush and
// font each line names. Returns false at the first line it cannot read (nothing after it drawn).
bool replay(const std::vector<std::string>& ops, Canvas& c);

} // namespace core
