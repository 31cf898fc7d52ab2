#include "core/formats/numfmt.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace core {

namespace {

char32_t currentSeparator = U'.';

// The exact decimal digits of |value| (no leading zero) and its exponent e, such that
// |value| = 0.d1d2d3... * 10^e. Only the first 16 digits are asked for.
struct Digits {
    std::array<char, 17> d{};
    int e = 0;
};

struct Printed {
    char* ptr; // one past the last character
};

// "d.ddd...e+x" with `precision` digits after the point, every one exact.
Printed scientific(std::array<char, 1100>& buf, double magnitude, int precision) {
#if __cpp_lib_to_chars >= 201611L
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                 std::chars_format::scientific, precision);
    return {r.ptr};
#else
    // A standard library without floating-point to_chars (WebAssembly's): its printf is exact
    // too, and runs in the C locale there, so the point is '.'.
    const int n = std::snprintf(buf.data(), buf.size(), "%.*e", precision, magnitude);
    return {buf.data() + n};
#endif
}

Digits leadingDigits(double magnitude) {
    // A short scientific form is exact in its first 16 digits unless its rounding carried into
    // them, which leaves zeros behind them (exactly ...4 999999999999999 6... prints as ...5
    // 000...); then print the exact expansion, which never needs more than 767 significant digits.
    static constexpr int shortPrecision = 30;
    std::array<char, 1100> buf{};
    Printed r = scientific(buf, magnitude, shortPrecision);
    auto mayHaveCarried = [&] {
        // buf holds "d.ddd...e+x": digit k (from 2 on) stands at buf[k].
        for (int k = 17; k <= shortPrecision + 1; ++k)
            if (buf[k] != '0') return false;
        return true;
    };
    // Whole numbers below 2^53 have at most 16 digits: nothing can have carried.
    const bool whole = magnitude < 9007199254740992.0 && magnitude == std::floor(magnitude);
    if (!whole && mayHaveCarried()) r = scientific(buf, magnitude, 767);
    Digits out;
    out.d[0] = buf[0];
    for (int i = 1; i < 16; ++i)
        out.d[i] = buf[i + 1];
    const char* exp = std::find(buf.data(), r.ptr, 'e') + 1;
    int e10 = 0;
    std::from_chars(exp[0] == '+' ? exp + 1 : exp, r.ptr, e10);
    out.e = e10 + 1;
    return out;
}

} // namespace

std::string formatGeneral(double value, char32_t separator) {
    if (value == 0.0) return "0";
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";

    Digits dg = leadingDigits(std::fabs(value));
    // Round to 15 digits: a sixteenth digit of 5 or more rounds the magnitude up.
    if (dg.d[15] >= '5') {
        int i = 14;
        while (i >= 0 && dg.d[i] == '9')
            dg.d[i--] = '0';
        if (i >= 0) {
            ++dg.d[i];
        } else {
            dg.d[0] = '1';
            ++dg.e;
        }
    }
    int count = 15;
    while (count > 1 && dg.d[count - 1] == '0')
        --count;
    const std::string_view digits(dg.d.data(), size_t(count));
    const std::string sep = utf8(separator);

    std::string out;
    if (value < 0) out += '-';
    const int e = dg.e;
    if (e >= -3 && e <= 15) {
        if (e > 0) {
            out += digits.substr(0, size_t(e));
            for (int i = count; i < e; ++i)
                out += '0';
            if (count > e) {
                out += sep;
                out += digits.substr(size_t(e));
            }
        } else {
            out += '0';
            out += sep;
            for (int i = 0; i < -e; ++i)
                out += '0';
            out += digits;
        }
    } else {
        out += digits.substr(0, 1);
        if (count > 1) {
            out += sep;
            out += digits.substr(1);
        }
        out += 'E';
        out += std::to_string(e - 1);
    }
    return out;
}

char32_t decimalSeparator() {
    return currentSeparator;
}

void setDecimalSeparator(char32_t separator) {
    currentSeparator = separator;
}

std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xc0 | c >> 6);
        out += char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += char(0xe0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3f));
        out += char(0x80 | (c & 0x3f));
    } else {
        out += char(0xf0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3f));
        out += char(0x80 | (c >> 6 & 0x3f));
        out += char(0x80 | (c & 0x3f));
    }
    return out;
}

} // namespace core
