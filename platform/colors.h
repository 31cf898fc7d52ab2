#pragma once

#include <QRgb>

namespace platform {

// The colour constants the pictures use.
inline constexpr QRgb clBlack = qRgb(0, 0, 0);
inline constexpr QRgb clNavy = qRgb(0, 0, 128);
inline constexpr QRgb clRed = qRgb(255, 0, 0);
inline constexpr QRgb clGreen = qRgb(0, 128, 0);
inline constexpr QRgb clBlue = qRgb(0, 0, 255);
inline constexpr QRgb clCream = qRgb(255, 251, 240);
inline constexpr QRgb clWhite = qRgb(255, 255, 255);
// The default text colour of controls and of a new canvas font.
inline constexpr QRgb clWindowText = qRgb(0, 0, 0);

} // namespace platform
