// The languages: the translation files read as gettext writes them, every carried language
// complete and true to the Czech texts, and the choice of a language with its separator.
#include "core/formats/numfmt.h"
#include "core/optics/lens.h"
#include "core/optics/scene.h"
#include "core/picture/picture.h"
#include "core/picture/textraster.h"
#include "core/ui/language.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace core;

namespace {

// The %1..%9 a text fills in.
std::set<char> placeholders(std::string_view s) {
    std::set<char> out;
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == '%' && s[i + 1] >= '1' && s[i + 1] <= '9') out.insert(s[i + 1]);
    return out;
}

// Czech again after each test, with the separator it found.
struct LanguageGuard {
    char32_t separator = decimalSeparator();
    ~LanguageGuard() {
        setLanguage("cs");
        setDecimalSeparator(separator);
    }
};

} // namespace

TEST(Po, ReadsWhatGettextWrites) {
    const PoParse p = parsePo("# translator's note\n"
                              "msgid \"\"\n"
                              "msgstr \"\"\n"
                              "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                              "\n"
                              "#. from the table\n"
                              "msgctxt \"panel.real\"\n"
                              "msgid \"skutečný\"\n"
                              "msgstr \"skutočný\"\n"
                              "\n"
                              "#, fuzzy\n"
                              "msgctxt \"app.usage\"\n"
                              "msgid \"\"\n"
                              "\"a \\\"b\\\"\\n\"\n"
                              "\"\\tc\\\\\"\n"
                              "msgstr \"x\"\n"
                              "msgid \"bez kontextu\"\r\n"
                              "msgstr \"\"\r\n");
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.entries.size(), 3u);
    EXPECT_EQ(p.entries[0].context, "panel.real");
    EXPECT_EQ(p.entries[0].id, "skutečný");
    EXPECT_EQ(p.entries[0].str, "skutočný");
    EXPECT_EQ(p.entries[0].line, 8);
    EXPECT_FALSE(p.entries[0].fuzzy);
    EXPECT_EQ(p.entries[1].id, "a \"b\"\n\tc\\");
    EXPECT_TRUE(p.entries[1].fuzzy);
    EXPECT_EQ(p.entries[2].context, "");
    EXPECT_EQ(p.entries[2].str, "");
    EXPECT_FALSE(p.entries[2].fuzzy);

    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"msgstr \"x\"\n", "line 1: msgstr without its msgid"},
        {"msgid \"a\"\nmsgid \"b\"\n", "line 2: msgid without msgstr"},
        {"msgid \"a\"\n", "line 1: msgid without msgstr"},
        {"msgid \"a\\q\"\nmsgstr \"\"\n", "line 1: a keyword without a quoted string"},
        {"msgid_plural \"a\"\n", "line 1: unknown keyword msgid_plural"},
        {"\"a\"\n", "line 1: a string where none continues"},
        {"msgctxt \"k\"\nmsgctxt \"k\"\n", "line 2: msgctxt twice"},
    };
    for (const auto& c : bad) {
        const PoParse r = parsePo(c.text);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_TRUE(r.entries.empty()) << c.text;
    }
}

// A carried language has every text of the table, translated, with the same parts to fill in,
// and the Czech text it was made from is the table's text now (else the Czech changed since).
TEST(Languages, EveryCarriedLanguageIsCompleteAndCurrent) {
    const auto codes = languageCodes();
    ASSERT_EQ(codes.front(), "cs");
    for (std::string_view code : codes) {
        if (code == "cs") continue;
        SCOPED_TRACE(std::string(code));
        const PoParse p = parsePo(translationFile(code));
        ASSERT_EQ(p.error, "");
        std::map<std::string, const PoEntry*> byKey;
        for (const PoEntry& e : p.entries) {
            EXPECT_TRUE(TextKey::find(e.context)) << "line " << e.line << ": no text " << e.context;
            EXPECT_TRUE(byKey.emplace(e.context, &e).second) << "line " << e.line << ": twice";
        }
        for (const TextRow& row : textTable) {
            const auto it = byKey.find(std::string(row.key));
            if (it == byKey.end()) {
                ADD_FAILURE() << row.key << ": not translated";
                continue;
            }
            const PoEntry& e = *it->second;
            EXPECT_EQ(e.id, row.cs)
                << row.key << " (line " << e.line << "): made from another text";
            EXPECT_FALSE(e.fuzzy) << row.key << ": fuzzy";
            EXPECT_NE(e.str, "") << row.key << ": not translated";
            EXPECT_EQ(placeholders(e.str), placeholders(row.cs)) << row.key << ": " << e.str;
        }
        EXPECT_NE(textIn(code, "language.name"), textIn("cs", "language.name"));
    }
}

TEST(Languages, ChosenLanguageBringsItsTextsAndSeparator) {
    const LanguageGuard guard;
    setDecimalSeparator(U'.');
    EXPECT_FALSE(setLanguage("xx"));
    EXPECT_FALSE(chooseLanguage(""));
    EXPECT_EQ(languageCode(), "cs");
    EXPECT_EQ(decimalSeparator(), U'.') << "a refused choice changes nothing";
    // Czech chosen: its own comma, whatever the locale said.
    EXPECT_TRUE(chooseLanguage("cs"));
    EXPECT_EQ(decimalSeparator(), U',');
    EXPECT_EQ(text("panel.real"), "skutečný");
    for (std::string_view code : languageCodes()) {
        ASSERT_TRUE(chooseLanguage(code));
        EXPECT_EQ(languageCode(), code);
        EXPECT_EQ(text("panel.real"), textIn(code, "panel.real"));
        const char32_t expected = textIn(code, "language.separator") == "." ? U'.' : U',';
        EXPECT_EQ(decimalSeparator(), expected) << code;
        // Set without being chosen (as at start-up), the separator stays the locale's.
        setDecimalSeparator(U'.');
        ASSERT_TRUE(setLanguage(code));
        EXPECT_EQ(decimalSeparator(), U'.');
    }
}

// The panel's words in every language fit where the picture puts them, in the picture's own
// face: the heading before the words, the words before the values beside them (diverging) or
// the picture's edge (converging); "no image", which only the converging lens says, also in the
// block of values in cm, before the panel's labels. Shorter wording is the remedy, never a
// smaller font.
TEST(Languages, PanelWordsFitThePicture) {
    const LanguageGuard guard;
    constexpr int gap = 4, height = 20;
    // The heading's x, the words' x, and where the words must end, for each lens's panel.
    const struct {
        const char* lens;
        int headingX, wordsX, wordsEnd;
    } panels[] = {{"converging", 720, 800, pictureWidth}, {"diverging", 120, 200, 340}};
    const TextKey words[] = {"panel.reduced", "panel.sameSize", "panel.enlarged", "panel.inverted",
                             "panel.upright", "panel.real",     "panel.virtual"};
    for (std::string_view code : languageCodes()) {
        ASSERT_TRUE(setLanguage(code));
        for (const auto& p : panels) {
            SCOPED_TRACE(std::string(code) + " " + p.lens);
            EXPECT_LE(p.headingX + textWidth(height, text("panel.heading")) + gap, p.wordsX)
                << text("panel.heading");
            for (TextKey w : words)
                EXPECT_LE(p.wordsX + textWidth(height, text(w)), p.wordsEnd) << text(w);
        }
        const int noImage = textWidth(height, text("panel.noImage"));
        EXPECT_LE(800 + noImage, pictureWidth) << code;
        EXPECT_LE(560 + 35 + noImage + gap, 770) << code;
    }
}

// Every language draws the same picture but for the panel's words: each drawing call as in
// Czech, a text call with the same place, colour and size, its text the same key's text.
TEST(Languages, PicturesDifferOnlyInTheirWords) {
    const LanguageGuard guard;
    const std::pair<LensKind, Scene> scenes[] = {
        {LensKind::Converging, {190, 157, 390, 1, 1, 1, 1, 1}}, // a > 2f
        {LensKind::Converging, {290, 177, 390, 1, 1, 1, 1, 1}}, // a = 2f: same size
        {LensKind::Converging, {390, 207, 390, 1, 1, 1, 1, 1}}, // a = f: no image
        {LensKind::Converging, {390, 237, 340, 1, 1, 1, 1, 1}}, // a < f: virtual
        {LensKind::Diverging, {300, 155, 400, 1, 1, 1, 1, 1}},
    };
    const auto textOf = [](const std::string& op) {
        // "text X Y #colour HEIGHT TEXT": the part before the text, and the text.
        std::size_t at = 0;
        for (int field = 0; field < 5; ++field)
            at = op.find(' ', at) + 1;
        return std::pair(op.substr(0, at), op.substr(at));
    };
    for (std::string_view code : languageCodes()) {
        for (const auto& [lens, scene] : scenes) {
            SCOPED_TRACE(std::string(code) + " " + std::to_string(scene.objx));
            setLanguage("cs");
            const auto czech = listing(pictureOf(lens, scene, {true, true, true, true}));
            ASSERT_TRUE(setLanguage(code));
            const auto there = listing(pictureOf(lens, scene, {true, true, true, true}));
            ASSERT_EQ(there.size(), czech.size());
            for (std::size_t i = 0; i < czech.size(); ++i) {
                if (there[i] == czech[i]) continue;
                const auto [placeCs, wordCs] = textOf(czech[i]);
                const auto [place, word] = textOf(there[i]);
                ASSERT_TRUE(czech[i].starts_with("text ")) << czech[i] << " / " << there[i];
                EXPECT_EQ(place, placeCs);
                bool same = false;
                for (const TextRow& row : textTable)
                    same =
                        same || (row.cs == wordCs && textIn(code, *TextKey::find(row.key)) == word);
                EXPECT_TRUE(same) << wordCs << " became " << word;
            }
        }
    }
}
