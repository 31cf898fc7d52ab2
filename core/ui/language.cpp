/*
 * Keeps the program's current language and finds texts in it. A lookup goes from text() to
 * textIn(), which for a language other than Czech asks column() for its texts; column() parses the
 * built-in .po file with parsePo() the first time and keeps the result. A row the translation
 * leaves empty falls back to the Czech text of textTable. setLanguage() changes only the current
 * language, while chooseLanguage() also sets the decimal separator and records that a choice was
 * made.
 */
#include "core/ui/language.h"

#include "core/formats/numfmt.h"
#include "core/formats/scenefile.h"

#include <algorithm>

#include <array>
#include <map>
#include <memory>

// The translation files built in (cmake/translations.cmake), ended by a null code.
struct VireskaTranslation {
    const char* code;
    const unsigned char* data;
    const std::size_t* size;
};
extern const VireskaTranslation vireska_translations[];

namespace core {

namespace {

// A view, so what it points to must last as long as the program: this literal or a code of the
// built-in table.
std::string_view current = "cs";
bool chosen = false;

// A quoted string of a .po line, unescaped; false if it is not one.
bool unquote(std::string_view s, std::string& out) {
    // Appends to out and never clears it, so that a continuation line can extend its field. On
    // false, out may already hold part of the string. Trimming the carriage return lets files with
    // CRLF line ends through.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    s = s.substr(1, s.size() - 2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"') return false;
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        // A backslash right before the closing quote escapes it, so the string never ended.
        if (++i == s.size()) return false;
        switch (s[i]) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case '"':
        case '\\':
            out += s[i];
            break;
        default:
            return false;
        }
    }
    return true;
}

// The texts of one language by the table's rows; empty where its file has none.
using Column = std::vector<std::string>;

const Column* column(std::string_view code) {
    static std::map<std::string, std::unique_ptr<Column>, std::less<>> loaded;
    if (auto it = loaded.find(code); it != loaded.end()) return it->second.get();
    const std::string_view file = translationFile(code);
    if (file.empty()) return nullptr;
    // One slot per row of textTable, so a key's row() is a valid index. Slots that no usable entry
    // fills stay empty, which textIn() reads as untranslated.
    auto texts = std::make_unique<Column>(std::size(textTable));
    for (const PoEntry& e : parsePo(file).entries)
        if (auto key = TextKey::find(e.context); key && !e.fuzzy && !e.str.empty())
            (*texts)[key->row()] = e.str;
    return loaded.emplace(std::string(code), std::move(texts)).first->second.get();
}

} // namespace

std::vector<std::string_view> languageCodes() {
    std::vector<std::string_view> codes{"cs"};
    for (const VireskaTranslation* t = vireska_translations; t->code; ++t)
        codes.push_back(t->code);
    return codes;
}

bool hasLanguage(std::string_view code) {
    const auto codes = languageCodes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::string languageList() {
    std::string list;
    for (std::string_view code : languageCodes())
        list += (list.empty() ? "" : ", ") + std::string(code);
    return list;
}

std::string unknownLanguage(std::string_view code) {
    return formatText("language.unknown", quotedValue(code, shownValueBytes), languageList());
}

std::string_view translationFile(std::string_view code) {
    for (const VireskaTranslation* t = vireska_translations; t->code; ++t)
        if (code == t->code) return {reinterpret_cast<const char*>(t->data), *t->size};
    return {};
}

bool setLanguage(std::string_view code) {
    // The list's own storage outlives every caller's string.
    for (std::string_view known : languageCodes())
        if (known == code) {
            current = known;
            return true;
        }
    return false;
}

bool chooseLanguage(std::string_view code) {
    // Must come first: text() below reads the separator in the language just set.
    if (!setLanguage(code)) return false;
    chosen = true;
    const std::string_view separator = text("language.separator");
    setDecimalSeparator(separator == "." ? U'.' : U',');
    return true;
}

bool languageChosen() {
    return chosen;
}

std::string_view languageCode() {
    return current;
}

std::string_view textIn(std::string_view code, TextKey key) {
    // The view returned stays good after a change of language, since a loaded column is never
    // dropped or altered.
    if (const Column* texts = code == "cs" ? nullptr : column(code))
        if (const std::string& s = (*texts)[key.row()]; !s.empty()) return s;
    return textTable[key.row()].cs;
}

std::string_view text(TextKey key) {
    return textIn(current, key);
}

PoParse parsePo(std::string_view source) {
    PoParse out;
    PoEntry entry;
    bool hasContext = false, hasId = false, hasStr = false, fuzzyNext = false;
    std::string* target = nullptr; // what a continuation line adds to
    int n = 0;
    const auto fail = [&](std::string_view what) {
        // An error drops the entries already read, so a caller that looks only at entries gets
        // none rather than half a file.
        out.entries.clear();
        out.error = "line " + std::to_string(n) + ": " + std::string(what);
        return out;
    };
    // The entry read so far ends: kept, but for the header (an empty msgid).
    const auto finish = [&] {
        if (!entry.id.empty()) out.entries.push_back(entry);
        hasContext = hasId = hasStr = false;
    };
    const auto begin = [&] {
        entry = {};
        entry.fuzzy = fuzzyNext;
        fuzzyNext = false;
    };
    for (std::size_t start = 0; start < source.size();) {
        // Without a final newline find() gives npos, which min() turns into the end of the source;
        // start then passes the size and the loop stops.
        const std::size_t end = std::min(source.find('\n', start), source.size());
        std::string_view line = source.substr(start, end - start);
        start = end + 1;
        ++n;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.empty() || line == "\r") {
            target = nullptr;
            continue;
        }
        if (line.front() == '#') {
            // The flag stands before its entry, so it waits in fuzzyNext until begin() moves it
            // there.
            if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos)
                fuzzyNext = true;
            continue;
        }
        if (line.front() == '"') {
            if (!target || !unquote(line, *target)) return fail("a string where none continues");
            continue;
        }
        const std::size_t space = line.find(' ');
        const std::string_view word = line.substr(0, space);
        std::string value;
        if (space == std::string_view::npos || !unquote(line.substr(space + 1), value))
            return fail("a keyword without a quoted string");
        // An entry has no end mark: after msgctxt, msgid and msgstr, it is the next msgctxt that
        // closes it.
        if ((word == "msgctxt" || word == "msgid") && hasId) {
            if (!hasStr) return fail("msgid without msgstr");
            finish();
        }
        if (word == "msgctxt") {
            if (hasContext) return fail("msgctxt twice");
            begin();
            hasContext = true;
            entry.context = value;
            target = &entry.context;
        } else if (word == "msgid") {
            // With a msgctxt the entry was already begun there; starting afresh would lose its
            // context.
            if (!hasContext) begin();
            hasId = true;
            entry.id = value;
            entry.line = n;
            target = &entry.id;
        } else if (word == "msgstr") {
            if (!hasId || hasStr) return fail("msgstr without its msgid");
            hasStr = true;
            entry.str = value;
            target = &entry.str;
        } else {
            return fail("unknown keyword " + std::string(word));
        }
    }
    // No keyword follows the last entry to close it, so it is closed here.
    if (hasId) {
        if (!hasStr) return fail("msgid without msgstr");
        finish();
    }
    return out;
}

} // namespace core
