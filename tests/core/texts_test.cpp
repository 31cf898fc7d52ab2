// The table of user texts: every key found again, placeholders numbered without gaps and filled
// in one pass, and the texts whose single characters matter kept byte for byte.
#include "core/ui/texts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <set>

using namespace core;

namespace {

bool isKey(std::string_view key) {
    if (key.empty() || key.front() == '.' || key.back() == '.') return false;
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.') return false;
    return true;
}

// Well-formed UTF-8 sequences; the finer limits the scene reader checks do not matter here.
bool isUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80                 ? 1
                              : c >= 0xc2 && c <= 0xdf ? 2
                              : (c & 0xf0) == 0xe0     ? 3
                              : c >= 0xf0 && c <= 0xf4 ? 4
                                                       : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return false;
        i += n;
    }
    return true;
}

} // namespace

TEST(Texts, EveryKeyFindsItsOwnRow) {
    std::set<std::string_view> keys;
    for (std::size_t i = 0; i < std::size(textTable); ++i) {
        const TextRow& row = textTable[i];
        SCOPED_TRACE(row.key);
        EXPECT_TRUE(isKey(row.key));
        EXPECT_TRUE(keys.insert(row.key).second) << "key twice";
        const std::optional<TextKey> key = TextKey::find(row.key);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->row(), i);
        EXPECT_EQ(text(*key), row.cs);
        EXPECT_FALSE(row.cs.empty());
        EXPECT_EQ(row.cs.data()[row.cs.size()], '\0');
        EXPECT_TRUE(isUtf8(row.cs));
        EXPECT_GE(placeholderCount(row.cs), 0) << "a placeholder number is skipped";
    }
    for (std::string_view missing : {"", "panel", "panel.heading.", "Panel.heading"})
        EXPECT_FALSE(TextKey::find(missing)) << missing;
}

TEST(Texts, PlaceholdersCountedAndFilledInOnePass) {
    const struct {
        std::string_view pattern;
        int count;
        std::initializer_list<std::string_view> args;
        std::string_view filled;
    } cases[] = {
        {"%2 před %1", 2, {"a", "b"}, "b před a"},
        {"%1 %1", 1, {"x"}, "x x"},
        // What an argument brings is not filled in again.
        {"řádek %1: %2", 2, {"%2", "klíč %1"}, "řádek %2: klíč %1"},
        // A percent sign without a digit 1-9 after it is itself; one digit only.
        {"kódování % a %0 a %", 0, {}, "kódování % a %0 a %"},
        {"%10 %", 1, {"1"}, "10 %"},
        {"%1 %3", -1, {"a", "b", "c"}, "a c"},
        {"%2", -1, {"a", "b"}, "b"},
        {"", 0, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(placeholderCount(c.pattern), c.count);
        EXPECT_EQ(substitute(c.pattern, c.args), c.filled);
    }
}

TEST(Texts, ExactTexts) {
    EXPECT_EQ(text("picture.imageFocus"), "F\xC2\xB4");
    EXPECT_EQ(text("panel.aImage"), "a\x60=");
    EXPECT_EQ(text("control.info.description"),
              "Zobrazí popis obrazu a vzdálenosti a, a\x60, f a zvětšení Z.");
    EXPECT_EQ(formatText("describe.converging.foci", 90, 90),
              "Ohnisko F 90 bodů před čočkou, ohnisko F\xC2\xB4 90 bodů za ní.");
    EXPECT_EQ(formatText("link.badEscape", "objx"), "hodnota klíče objx má chybné kódování %");
    EXPECT_EQ(formatText("scene.atLine", 12, formatText("quoted", "x")), "řádek 12: „x“");
    EXPECT_EQ(languageCode(), "cs");
}
