// The number display's decimal separator is drawn from a real glyph in every locale Qt knows,
// never as the box of a missing one; and the program's own text layout measures every text as
// Qt does, so the picture's character cells and the vector exports (drawn by Qt) agree.
#include "core/formats/numfmt.h"
#include "core/picture/face.h"
#include "core/picture/textraster.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/numfmt.h"
#include "rendered.h"
#include "scene_fixture.h"

#include <QLocale>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <random>
#include <set>

using namespace platform;

namespace {

// The glyphs the canvas's panel font draws a text with; index 0 is a face's missing-glyph box.
QList<quint32> glyphsOf(const QString& text) {
    QTextLayout layout(text, platform::pixelFont(core::pixelSize(20)));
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
    core::Picture canvas;
    canvas.brush.color = clCream;
    canvas.fillRect(0, 0, 60, 24);
    canvas.font.color = clRed;
    canvas.font.height = 20;
    canvas.textOut(2, 2, text.toStdString());
    return renderedImage(canvas.ops(), 60, 24);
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
        EXPECT_TRUE(core::Face::main().glyph(s) || core::Face::fallback().glyph(s))
            << "U+" << std::hex << int(s) << " missing in the picture's faces";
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

// Widths and cell heights of the picture's own layout against Qt's measure of the same faces,
// over the panel's words and random texts of every character the panel can show (kerned
// pairs, the fallback face's separator between runs of another script).
TEST(TextLayout, MeasuresAsQtDoes) {
    const QString chars = QStringLiteral(
        "0123456789,.-+E\u066B\u00B4`=: abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
        "\u011B\u0161\u010D\u0159\u017E\u00FD\u00E1\u00ED\u00E9\u00FA\u016F\u0165"
        "\u010F\u0148\u00C1\u016E'\"()/AVTYLWPFfrkyvwo");
    std::mt19937 random(7);
    for (const int height : {20, 30, -11, -13, 45, 60}) {
        const QFontMetrics qt(platform::pixelFont(core::pixelSize(height)));
        EXPECT_EQ(core::cellHeight(height), height > 0 ? height : qt.height()) << height;
        std::vector<QString> texts = {"Obraz je:",
                                      "zv\u011Bt\u0161en\u00FD",
                                      "p\u0159evr\u00E1cen\u00FD",
                                      "skute\u010Dn\u00FD",
                                      "zd\u00E1nliv\u00FD",
                                      "a`=",
                                      "F\u00B4",
                                      "-0\u066B9 A",
                                      "AVAV To"};
        for (int i = 0; i < 3000; ++i) {
            QString t;
            for (int n = 1 + int(random() % 12); n > 0; --n)
                t += chars[qsizetype(random() % std::uint32_t(chars.size()))];
            texts.push_back(t);
        }
        for (const QString& t : texts)
            ASSERT_EQ(core::textWidth(height, t.toStdString()), qt.horizontalAdvance(t))
                << height << " '" << t.toStdString() << "'";
    }
}

} // namespace
