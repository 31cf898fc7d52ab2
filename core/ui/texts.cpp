/*
 * Finds a row of the text table by a key given at run time, and fills the numbered parts of a
 * pattern.
 */
#include "core/ui/texts.h"

namespace core {

std::optional<TextKey> TextKey::find(std::string_view key) {
    for (std::size_t i = 0; i < std::size(textTable); ++i)
        if (textTable[i].key == key) return TextKey(i);
    return std::nullopt;
}

std::string substitute(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // With two arguments, %2 gives n = 1 and is replaced; %3 gives n = 2 and stays as written.
        const std::size_t n = std::size_t(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && n < args.size()) {
            out += args.begin()[n];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace core
