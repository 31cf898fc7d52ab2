// Any bytes as a scene file: a scene within the bars' ranges that reads back as written, or one
// line naming the problem and its line.
#include "core/formats/scenefile.h"
#include "tests/fuzz/fuzz.h"

using namespace core;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const SceneParse r = parseScene(fuzz::bytes(data, size));
    if (!r.file) {
        require(r.line >= 1, "a problem has its line");
        require(!r.problem.empty() && fuzz::oneLine(r.error), "one line naming the problem");
        return 0;
    }
    require(r.error.empty() && r.problem.empty(), "a scene and no problem");
    const ScrollBars bars = scrollBars(r.file->lens);
    const Scene& s = r.file->scene;
    require(bars.poloha.contains(s.objx) && bars.velikost.contains(s.objy) &&
                bars.ohnisko.contains(s.fx),
            "the scene within the bars' ranges");
    require(r.comment.find('\n') == std::string::npos, "the comment one line");
    const std::string written = writeScene(*r.file);
    const SceneParse again = parseScene(written);
    require(again.file == r.file, "the scene reads back as written");
    require(writeScene(*again.file) == written, "written the same again");
    return 0;
}
