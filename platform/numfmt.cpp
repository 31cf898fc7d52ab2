#include "platform/numfmt.h"

#include "core/formats/numfmt.h"
#include "core/ui/language.h"

#include <QLocale>

namespace platform {

QChar separatorFromSymbol(const QString& symbol) {
    return symbol.isEmpty() || symbol.at(0).isNull() ? QChar(u'.') : symbol.at(0);
}

void readDecimalSeparator() {
    // The default locale is the system's unless the program chose another, which also announces
    // itself with a locale change event. A language the user chose brings its own separator.
    if (core::languageChosen()) return;
    core::setDecimalSeparator(separatorFromSymbol(QLocale().decimalPoint()).unicode());
}

} // namespace platform
