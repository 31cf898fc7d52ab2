#include "core/optics/typed.h"

#include "core/formats/numfmt.h"
#include "core/formats/scenefile.h"
#include "core/optics/pointer.h"
#include "core/ui/texts.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

// Longer numbers are no lengths on a bench.
constexpr int maxDigits = 9;

// A decimal number exactly, as a whole number over a power of ten.
struct Decimal {
    long long numerator, denominator;
    double value() const { return double(numerator) / double(denominator); }
};

// A decimal number with "." or "," before its fraction and an optional sign; nothing for
// anything else.
std::optional<Decimal> decimal(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    } else if (s.substr(0, 3) == "\u2212") { // the minus sign a keyboard layout may give
        negative = true;
        s.remove_prefix(3);
    }
    Decimal d{0, 1};
    int digits = 0;
    bool point = false;
    for (char c : s) {
        if ((c == '.' || c == ',') && !point) {
            point = true;
        } else if (c >= '0' && c <= '9' && digits < maxDigits) {
            ++digits;
            d.numerator = d.numerator * 10 + (c - '0');
            if (point) d.denominator *= 10;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    if (negative) d.numerator = -d.numerator;
    return d;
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
        const auto v = decimal(texts[i]);
        if (!v) return fail(formatText("typed.notNumber", names[i], quotedValue(texts[i], 20)));
        Decimal length = *v;
        if (length.numerator < 0) {
            // Textbooks give a diverging lens's focal length negative.
            if (i == 1 && lens == LensKind::Converging)
                return fail(std::string(text("typed.convergingF")));
            if (i == 1) length.numerator = -length.numerator;
        }
        if (length.numerator <= 0) return fail(formatText("typed.notPositive", names[i]));
        px[i] = {in.cm ? length.numerator * 10 : length.numerator, length.denominator};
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
        return typed.numerator == length * typed.denominator;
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
