// The languages: the translation files read as gettext writes them, every carried language
// complete and true to the Czech texts, and the choice of a language with its separator.
#include "core/formats/numfmt.h"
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
