#pragma once

#include "core/formats/numfmt.h"
#include "core/ui/language.h"
#include "platform/application.h"
#include "platform/numfmt.h"

#include <QLocale>

// The program's own language again after a test chose another, with Qt's texts in it and the
// locale's separator, as a program started without --lang has them.
inline void backToCzech() {
    core::setLanguage("cs");
    platform::loadQtTexts();
    core::setDecimalSeparator(platform::separatorFromSymbol(QLocale().decimalPoint()).unicode());
}
