#pragma once

#include "core/picture/canvas.h"

namespace platform {

// The colour constants, one set for the pictures and the controls.
using core::clBlack;
using core::clBlue;
using core::clCream;
using core::clGreen;
using core::clNavy;
using core::clRed;
using core::clWhite;
using core::clWindowText;

} // namespace platform
