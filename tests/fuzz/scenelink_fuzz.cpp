// Any bytes as a link's fragment: a lesson that reads back as written, nothing for an empty
// fragment, or one line saying what is wrong.
#include "core/formats/scenelink.h"
#include "tests/fuzz/fuzz.h"

using namespace core;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const SceneLinkParse r = parseSceneLink(fuzz::bytes(data, size));
    if (!r.file) {
        require(fuzz::oneLine(r.error), "one line saying what is wrong");
        require(!r.series && !r.challenge && r.zoom == 0 && r.lang.empty(), "nothing taken");
        return 0;
    }
    require(r.error.empty(), "a lesson and no error");
    require(r.predict == r.file->predict, "one prediction flag");
    require(r.challenge == (r.series ? std::optional(r.series->seed) : std::nullopt),
            "the series has the challenge's seed");
    const std::string written = writeLessonLink({*r.file, r.zoom, r.lang, r.predict, r.series});
    require(written.size() <= sceneLinkMaxBytes, "the link written is one the page takes");
    const SceneLinkParse again = parseSceneLink(written);
    require(again.file == r.file && again.zoom == r.zoom && again.lang == r.lang &&
                again.series == r.series,
            "the lesson reads back as written");
    return 0;
}
