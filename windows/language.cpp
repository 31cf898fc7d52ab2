/*
 * Checks language codes against the core's list and words the refusal from that same list, so the
 * two cannot disagree.
 */
#include "windows/language.h"

#include "core/formats/scenefile.h"
#include "core/ui/language.h"

#include <algorithm>

bool knownLanguage(std::string_view code) {
    const auto codes = core::languageCodes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::string unknownLanguage(std::string_view code) {
    std::string allowed;
    // The separator precedes each code but the first: "sk" and "en" give "sk, en".
    for (const std::string_view known : core::languageCodes())
        allowed += (allowed.empty() ? "" : ", ") + std::string(known);
    return core::formatText("language.unknown", core::quotedValue(code, core::shownValueBytes),
                            allowed);
}
