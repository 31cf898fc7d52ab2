#pragma once

#include <string>
#include <string_view>

// Whether the program has the language of that code.
bool knownLanguage(std::string_view code);
// The one line that says the program has no language of that code, and which it has.
std::string unknownLanguage(std::string_view code);
