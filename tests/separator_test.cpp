// The decimal separator read from the locale's decimal symbol.
#include "platform/numfmt.h"

#include <gtest/gtest.h>

TEST(NumberDisplay, SeparatorIsTheFirstCharacterOfTheSymbol) {
    using platform::separatorFromSymbol;
    EXPECT_EQ(separatorFromSymbol(QString()), QChar(u'.'));
    EXPECT_EQ(separatorFromSymbol(QStringLiteral("")), QChar(u'.'));
    EXPECT_EQ(separatorFromSymbol(QStringLiteral(",")), QChar(u','));
    EXPECT_EQ(separatorFromSymbol(QStringLiteral("\u066B")), QChar(u'\u066B'));
    // Further characters in the symbol are ignored, not treated as an error.
    EXPECT_EQ(separatorFromSymbol(QStringLiteral(",-")), QChar(u','));
    // The string has length one, so it isn't empty, yet a NUL first character must still fall back
    // to the point.
    EXPECT_EQ(separatorFromSymbol(QString(QChar(u'\0'))), QChar(u'.'));
}
