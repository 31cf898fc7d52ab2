#pragma once

#include <QChar>
#include <QString>

namespace platform {

// The general number format with 15 significant digits: "0" for a zero of either sign, the
// sixteenth digit rounding half up on the exact binary value, fixed form for decimal exponents
// -3..15, otherwise "d.dddE-x"; never a plus sign nor a thousands separator.
QString formatGeneral(double value, QChar decimalSeparator);

// The decimal separator of the user's locale, as the program shows it.
QChar decimalSeparator();
void setDecimalSeparator(QChar separator);
// The first character of a locale's decimal symbol, or '.' when there is none.
QChar separatorFromSymbol(const QString& symbol);
// Reads the separator from the system locale again (at start-up and on a locale change).
void readDecimalSeparator();

// A number as the picture shows it, with the current separator.
inline QString FloatToStr(double value) {
    return formatGeneral(value, decimalSeparator());
}

} // namespace platform
