// Any bytes as a translation file: its entries, or one error and none.
#include "core/ui/language.h"
#include "tests/fuzz/fuzz.h"

using namespace core;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const PoParse r = parsePo(fuzz::bytes(data, size));
    if (!r.error.empty()) {
        require(r.entries.empty(), "no entries from a bad file");
        require(r.error.starts_with("line "), "the error names its line");
        return 0;
    }
    int line = 0;
    for (const PoEntry& e : r.entries) {
        require(!e.id.empty(), "the header left out");
        require(e.line > line, "entries in the file's order");
        line = e.line;
    }
    return 0;
}
