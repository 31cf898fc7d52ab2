#pragma once

#include <QChar>
#include <QString>

namespace platform {

// The first character of a locale's decimal symbol, or '.' when there is none.
QChar separatorFromSymbol(const QString& symbol);
// Reads the separator from the system locale again (at start-up and on a locale change) and
// gives it to the number display.
void readDecimalSeparator();

} // namespace platform
