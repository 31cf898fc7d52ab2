#pragma once

#include "core/picture/picture.h"

#include <string>
#include <string_view>
#include <vector>

namespace core {

// The calls of a picture as an SVG image of the picture's size (one picture pixel a CSS pixel,
// 96 dpi), with the bitmap's geometry, colours and dash patterns. Lines run through the centres
// of the pixels the bitmap sets. Texts are outlines of the bundled faces, laid out as the bitmap
// lays them out, so that every viewer shows the program's face. `title` is UTF-8. The same calls
// give the same bytes on every machine.
std::string pictureSvg(const std::vector<Op>& ops, std::string_view title);

// Text as XML character data or an attribute's value: &, <, > and " escaped.
void xmlEscaped(std::string& out, std::string_view text);

} // namespace core
