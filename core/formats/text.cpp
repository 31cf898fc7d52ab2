/*
 * Joins strings in order, the separator only between neighbours; an empty list gives an empty
 * string.
 */
#include "core/formats/text.h"

namespace core {

std::string join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

} // namespace core
