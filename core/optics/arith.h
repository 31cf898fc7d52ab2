#pragma once

#include <boost/multiprecision/cpp_bin_float.hpp>

#include <cmath>
#include <cstdint>

// The lens arithmetic: integer differences and products first, then real quotients and
// products with a 64-bit significand, the 80-bit extended format's, which decides the last
// pixel in a few scenes (e.g. objx 270, objy 169, fx 50 in the converging lens). The type is
// the same on every processor and compiler, so the pictures are too.
namespace arith {

// A 64-bit binary significand and the extended format's exponent range; every operation
// rounds to nearest, ties to even. No expression templates: each step rounds on its own.
using Extended = boost::multiprecision::number<
    boost::multiprecision::backends::cpp_bin_float<
        64, boost::multiprecision::backends::digit_base_2, void, std::int16_t, -16382, 16383>,
    boost::multiprecision::et_off>;

// Pixels come from reals by truncation toward zero, never by rounding.
inline int trunc(const Extended& v) {
    return v.convert_to<int>();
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
