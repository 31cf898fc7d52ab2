#pragma once

#include <string>

namespace core {

// The general number format with 15 significant digits, as UTF-8: "0" for a zero of either
// sign, the sixteenth digit rounding half up on the exact binary value, fixed form for decimal
// exponents -3..15, otherwise "d.dddE-x"; never a plus sign nor a thousands separator.
std::string formatGeneral(double value, char32_t decimalSeparator);

// The decimal separator the pictures use: the first character of the locale's decimal symbol,
// set by the front end; '.' until then.
char32_t decimalSeparator();
void setDecimalSeparator(char32_t separator);

// A number as the picture shows it, with the current separator.
inline std::string FloatToStr(double value) {
    return formatGeneral(value, decimalSeparator());
}

// A code point as UTF-8.
std::string utf8(char32_t c);

} // namespace core
