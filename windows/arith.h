#pragma once

#include <cmath>
#include <limits>

// The lens arithmetic: integer differences and products first, then real quotients and
// products in the 80-bit extended format, whose 64-bit significand decides the last pixel in
// a few scenes (e.g. objx 270, objy 169, fx 50 in the converging lens).
static_assert(std::numeric_limits<long double>::digits == 64,
              "Vireska needs long double to be the 80-bit extended format (64-bit significand), "
              "as on x86 and x86-64; this compiler's long double is another format.");

namespace arith {

using Extended = long double;

// Pixels come from reals by truncation toward zero, never by rounding.
inline int trunc(Extended v) {
    return static_cast<int>(v);
}

inline int sign(int v) {
    return (v > 0) - (v < 0);
}

// To the nearest integer, ties to even (12.5 gives 12, 13.5 gives 14).
inline double roundEven(double v) {
    return std::nearbyint(v);
}

// The magnification rounded to hundredths, every step stored as a double.
inline double magnification(double acarka, double a) {
    double z = acarka / a;
    z = z * 100;
    z = roundEven(z);
    return (z / 100) * (-1);
}

} // namespace arith
