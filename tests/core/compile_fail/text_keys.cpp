// Must not compile, with VIRESKA_CASE set to 1 or 2: a key the table of texts lacks, and a text
// given more arguments than it has parts to fill in.
#include "core/ui/texts.h"

#if VIRESKA_CASE == 1
std::string_view misspelt() {
    return core::text("panel.haeding");
}
#elif VIRESKA_CASE == 2
std::string tooMany() {
    return core::formatText("scene.atLine", 1, "x", "y");
}
#endif
