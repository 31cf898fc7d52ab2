#pragma once

#include <QFont>
#include <QString>

namespace platform {

// The program's one face, bundled so that text measures and renders the same on every machine.
// It stands in for the classic 8-bit dialog face the layouts were designed with.
QString faceName();

// The face for the characters the program's face lacks: a cut of DejaVu Sans holding only the
// Arabic decimal separator (U+066B), which some locales use in numbers.
QString fallbackFaceName();

// Registers the bundled fonts; safe to call more than once.
void loadFonts();

// A font of the program's face with the given pixel size (the character height without
// internal leading), hinting off so that widths do not depend on the font configuration.
QFont pixelFont(int pixelSize, bool bold = false);

} // namespace platform
