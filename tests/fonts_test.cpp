// The number display's decimal separator is drawn from a real glyph in every locale Qt knows,
// never as the box of a missing one.
#include "core/numfmt.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/numfmt.h"
#include "scene_fixture.h"

#include <QLocale>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <set>

using namespace platform;

namespace {

// The glyphs the canvas's panel font draws a text with; index 0 is a face's missing-glyph box.
QList<quint32> glyphsOf(const QString& text) {
    Canvas canvas({10, 10});
    QTextLayout layout(text, canvas.qfont(20));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<quint32> glyphs;
    for (const QGlyphRun& run : layout.glyphRuns())
        glyphs += run.glyphIndexes();
    return glyphs;
}

// A number as the panel draws it, on a picture of its own.
QImage drawn(const QString& text) {
    Canvas canvas({60, 24});
    canvas.brush.color = clCream;
    canvas.fillRect(0, 0, 60, 24);
    canvas.font.color = clRed;
    canvas.font.height = 20;
    canvas.textOut(2, 2, text.toStdString());
    return canvas.image();
}

TEST(DecimalSeparatorGlyph, EveryLocaleSeparatorHasAGlyph) {
    std::set<char16_t> separators;
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
        separators.insert(separatorFromSymbol(locale.decimalPoint()).unicode());
    // The Arabic separator is among them, and it is the one the program's face lacks.
    ASSERT_TRUE(separators.count(0x066B));
    for (const char16_t s : separators) {
        const QList<quint32> glyphs = glyphsOf(QString(QChar(s)));
        ASSERT_EQ(glyphs.size(), 1) << "U+" << std::hex << int(s);
        EXPECT_NE(glyphs[0], 0u) << "U+" << std::hex << int(s) << " drawn as a missing glyph";
    }
    // The check itself tells a missing glyph: a private-use character is in no bundled face.
    EXPECT_EQ(glyphsOf(QString(QChar(0xE000))), QList<quint32>{0});
}

// The panel's magnification with the Arabic separator, as the canvas draws it: the separator's
// own ink, not the box a missing glyph leaves.
TEST(DecimalSeparatorGlyph, ArabicSeparatorInThePanelIsNoBox) {
    ops::SeparatorGuard keep;
    core::setDecimalSeparator(U'\u066B');
    EXPECT_EQ(core::FloatToStr(-0.9), "-0\u066B9");
    const QImage separator = drawn(QString::fromStdString(core::FloatToStr(-0.9)));
    const QImage box = drawn(QStringLiteral("-0\uE0009"));
    const QImage none = drawn(QStringLiteral("-09"));
    EXPECT_NE(separator, box);
    EXPECT_NE(separator, none); // it does draw something
}

} // namespace
