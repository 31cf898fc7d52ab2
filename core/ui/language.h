#pragma once

#include "core/ui/texts.h"

#include <string>
#include <string_view>
#include <vector>

namespace core {

// The program's languages: Czech, its own, first; then those it carries translations for, in
// the order of po/LINGUAS. Each translation is a gettext file (po/CODE.po) whose entries have
// the text's key as their context and the Czech text as their msgid.
std::vector<std::string_view> languageCodes();
// Whether the program has the language of that code.
bool hasLanguage(std::string_view code);
// The codes as a message lists them: "cs, sk, en, uk".
std::string languageList();
// The one line saying the program has no language of that code, and which it has.
std::string unknownLanguage(std::string_view code);

// Sets the language every text comes in; false, and nothing changed, for a code the program
// has not. Czech until set.
bool setLanguage(std::string_view code);

// A language chosen by the user (a menu, --lang, a link): its texts, and from then on its
// decimal separator (language.separator) instead of the locale's.
bool chooseLanguage(std::string_view code);
// Whether a language has been chosen: the locale no longer sets the separator.
bool languageChosen();

// The key's text in the language with that code (Czech for a code the program has not, and for
// a text its file lacks).
std::string_view textIn(std::string_view code, TextKey key);

// One entry of a translation file.
struct PoEntry {
    int line = 0; // of its msgid
    std::string context, id, str;
    bool fuzzy = false;
};

struct PoParse {
    std::vector<PoEntry> entries; // the header (empty msgid) left out
    std::string error;            // "line N: ..." when the file is not good gettext
};

PoParse parsePo(std::string_view text);

// The text of a carried translation file, as built in; empty for Czech or an unknown code.
std::string_view translationFile(std::string_view code);

} // namespace core
