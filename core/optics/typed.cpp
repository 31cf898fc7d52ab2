#include "core/optics/typed.h"

#include "core/formats/numfmt.h"
#include "core/formats/scenefile.h"
#include "core/optics/pointer.h"
#include "core/ui/texts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace core {

namespace {

// A whole part longer than this is no length on a bench (in cm, over ten kilometres).
constexpr long long maxWholeDigits = 9;
// Decimal places read; a digit beyond them only makes the value inexact.
constexpr long long maxPlaces = 9;

// A decimal number exactly, as a whole number over a power of ten, and its sign.
struct Decimal {
    long long numerator = 0, denominator = 1;
    bool negative = false;
    // A non-zero digit beyond maxPlaces: a little more than numerator / denominator.
    bool beyond = false;
    bool zero() const { return numerator == 0 && !beyond; }
    double value() const { return double(numerator) / double(denominator); }
};

enum class Reading { number, notNumber, tooLarge };

// The value of a decimal digit at the start of s (ASCII, Arabic-Indic or Eastern Arabic-Indic,
// as a keyboard of an Arabic locale types them) and how many bytes it takes; -1 for none.
std::pair<int, std::size_t> digitAt(std::string_view s) {
    if (s[0] >= '0' && s[0] <= '9') return {s[0] - '0', 1};
    if (s.size() >= 2) {
        const auto lead = static_cast<unsigned char>(s[0]), next = static_cast<unsigned char>(s[1]);
        if (lead == 0xd9 && next >= 0xa0 && next <= 0xa9) return {next - 0xa0, 2}; // U+0660..9
        if (lead == 0xdb && next >= 0xb0 && next <= 0xb9) return {next - 0xb0, 2}; // U+06F0..9
    }
    return {-1, 0};
}

// How many bytes a decimal separator at the start of s takes: "." or ",", the picture's own
// (what the dialog shows) or U+066B ARABIC DECIMAL SEPARATOR; 0 for none.
std::size_t separatorAt(std::string_view s) {
    if (s[0] == '.' || s[0] == ',') return 1;
    for (const std::string& sep : {utf8(decimalSeparator()), utf8(U'\u066B')})
        if (s.starts_with(sep)) return sep.size();
    return 0;
}

// A decimal number with a decimal separator, an optional sign and an optional exponent ("e"
// and a whole number).
Reading decimal(std::string_view s, Decimal& d) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        d.negative = s.front() == '-';
        s.remove_prefix(1);
    } else if (s.starts_with("\u2212")) { // the minus sign a keyboard layout may give
        d.negative = true;
        s.remove_prefix(3);
    }
    // The significant digits (no leading zeros) times ten to the exponent.
    std::string significant;
    long long exponent = 0;
    bool digits = false, point = false;
    while (!s.empty()) {
        const auto [digit, length] = digitAt(s);
        if (digit >= 0) {
            digits = true;
            if (digit > 0 || !significant.empty()) significant += char('0' + digit);
            if (point) --exponent;
            s.remove_prefix(length);
        } else if (const std::size_t sep = point ? 0 : separatorAt(s)) {
            point = true;
            s.remove_prefix(sep);
        } else {
            break;
        }
    }
    if (!digits) return Reading::notNumber;
    if (!s.empty() && (s.front() == 'e' || s.front() == 'E')) {
        s.remove_prefix(1);
        bool below = false;
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
            below = s.front() == '-';
            s.remove_prefix(1);
        }
        // Far beyond any length either way; more digits change nothing.
        long long e = 0;
        bool any = false;
        while (!s.empty()) {
            const auto [digit, length] = digitAt(s);
            if (digit < 0) break;
            any = true;
            e = std::min(e * 10 + digit, 1'000'000'000LL);
            s.remove_prefix(length);
        }
        if (!any) return Reading::notNumber;
        exponent += below ? -e : e;
    }
    if (!s.empty()) return Reading::notNumber;

    while (!significant.empty() && significant.back() == '0') {
        significant.pop_back();
        ++exponent;
    }
    if (significant.empty()) return Reading::number; // zero
    if (std::ssize(significant) + exponent > maxWholeDigits) return Reading::tooLarge;
    if (exponent < -maxPlaces) {
        // Digits beyond the last place read: dropped, the value marked as a little more.
        const long long dropped = -maxPlaces - exponent;
        d.beyond = true;
        significant.resize(std::size_t(std::max(0LL, std::ssize(significant) - dropped)));
        exponent = -maxPlaces;
    }
    for (char c : significant)
        d.numerator = d.numerator * 10 + (c - '0');
    for (; exponent > 0; --exponent)
        d.numerator *= 10;
    for (; exponent < 0; ++exponent)
        d.denominator *= 10;
    return Reading::number;
}

// A length in the unit as the dialog shows it.
std::string shown(int px, bool cm) {
    return cm ? FloatToStr(px / 10.0) : std::to_string(px);
}

std::string withUnit(int px, bool cm) {
    return cm ? formatText("aids.cm", shown(px, true)) : formatText("aids.px", shown(px, false));
}

// What a scene's a, f and y are in pixels.
struct Lengths {
    int a, f, y;
};

Lengths lengthsOf(LensKind lens, const Scene& s) {
    return {lensX(lens) - s.objx, lensX(lens) - s.fx, axisY - s.objy};
}

} // namespace

TypedScene typedScene(LensKind lens, const Scene& from, const TypedInput& in) {
    static constexpr std::string_view names[] = {"a", "f", "y"};
    const std::string_view texts[] = {in.a, in.f, in.y};
    TypedScene out;
    Decimal px[3];
    for (int i = 0; i < 3; ++i) {
        const auto fail = [&](std::string error) {
            out.error = std::move(error);
            out.field = i;
            return out;
        };
        if (texts[i].find_first_not_of(' ') == std::string_view::npos)
            return fail(formatText("typed.noValue", names[i]));
        Decimal length;
        switch (decimal(texts[i], length)) {
        case Reading::notNumber:
            return fail(formatText("typed.notNumber", names[i], quotedValue(texts[i], 20)));
        case Reading::tooLarge:
            return fail(formatText("typed.tooLarge", names[i], quotedValue(texts[i], 20)));
        case Reading::number:
            break;
        }
        if (length.negative && !length.zero() && i == 1) {
            // Textbooks give a diverging lens's focal length negative.
            if (lens == LensKind::Converging) return fail(std::string(text("typed.convergingF")));
            length.negative = false;
        }
        if (length.negative || length.zero())
            return fail(formatText("typed.notPositive", names[i]));
        // In pixels: ten to a centimetre.
        if (in.cm && length.denominator % 10 == 0)
            length.denominator /= 10;
        else if (in.cm)
            length.numerator *= 10;
        px[i] = length;
    }

    const ScrollBars bars = scrollBars(lens);
    const auto nearest = [](double v, Range r) {
        return int(std::clamp(std::lround(v), long(r.min), long(r.max)));
    };
    Scene s = from;
    s.objx = nearest(lensX(lens) - px[0].value(), bars.poloha);
    s.fx = nearest(lensX(lens) - px[1].value(), bars.ohnisko);
    // The size bar's position is the object's height plus 13 (objy = 310 - position).
    s.objy = objyFromVelikost(nearest(px[2].value() + (310 - axisY), bars.velikost));
    out.scene = s;

    const Lengths got = lengthsOf(lens, s);
    const auto is = [](int length, Decimal typed) {
        return !typed.beyond && typed.numerator == length * typed.denominator;
    };
    out.exact = is(got.a, px[0]) && is(got.f, px[1]) && is(got.y, px[2]);
    out.nearest = out.exact ? std::string(text("typed.exact"))
                            : formatText("typed.nearest", withUnit(got.a, in.cm),
                                         withUnit(got.f, in.cm), withUnit(got.y, in.cm));
    return out;
}

std::array<std::string, 3> typedValues(LensKind lens, const Scene& scene, bool cm) {
    const Lengths l = lengthsOf(lens, scene);
    return {shown(l.a, cm), shown(l.f, cm), shown(l.y, cm)};
}

} // namespace core
