#include "platform/numfmt.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

QChar currentSeparator = u'.';

// The exact decimal digits of |value| (no leading zero) and its exponent e, such that
// |value| = 0.d1d2d3... * 10^e. Only the first 16 digits are asked for.
struct Digits {
    std::array<char, 17> d{};
    int e = 0;
};

Digits leadingDigits(double magnitude) {
    // A short scientific form is exact in its first 16 digits unless its rounding carried into
    // them, which leaves zeros behind them (exactly ...4 999999999999999 6... prints as ...5
    // 000...); then print the exact expansion, which never needs more than 767 significant digits.
    static constexpr int shortPrecision = 30;
    std::array<char, 1100> buf{};
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                           std::chars_format::scientific, shortPrecision);
    auto mayHaveCarried = [&] {
        // buf holds "d.ddd...e+x": digit k (from 2 on) stands at buf[k].
        for (int k = 17; k <= shortPrecision + 1; ++k)
            if (buf[k] != '0') return false;
        return true;
    };
    // Whole numbers below 2^53 have at most 16 digits: nothing can have carried.
    const bool whole = magnitude < 9007199254740992.0 && magnitude == std::floor(magnitude);
    if (!whole && mayHaveCarried())
        r = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                          std::chars_format::scientific, 767);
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

QString formatGeneral(double value, QChar separator) {
    if (value == 0.0) return QStringLiteral("0");
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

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
    const QLatin1StringView digits(dg.d.data(), count);

    QString out;
    if (value < 0) out += u'-';
    const int e = dg.e;
    if (e >= -3 && e <= 15) {
        if (e > 0) {
            out += digits.left(e);
            for (int i = count; i < e; ++i)
                out += u'0';
            if (count > e) {
                out += separator;
                out += digits.mid(e);
            }
        } else {
            out += u'0';
            out += separator;
            for (int i = 0; i < -e; ++i)
                out += u'0';
            out += digits;
        }
    } else {
        out += digits.left(1);
        if (count > 1) {
            out += separator;
            out += digits.mid(1);
        }
        out += u'E';
        out += QString::number(e - 1);
    }
    return out;
}

QChar decimalSeparator() {
    return currentSeparator;
}

void setDecimalSeparator(QChar separator) {
    currentSeparator = separator;
}

QChar separatorFromSymbol(const QString& symbol) {
    return symbol.isEmpty() || symbol.at(0).isNull() ? QChar(u'.') : symbol.at(0);
}

void readDecimalSeparator() {
    // The default locale is the system's unless the program chose another, which also announces
    // itself with a locale change event.
    setDecimalSeparator(separatorFromSymbol(QLocale().decimalPoint()));
}

} // namespace platform
