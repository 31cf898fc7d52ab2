// The page's menu: the ready-made cases and the start-up scene, scene files, and the picture as
// PNG and SVG, made by the same writers as the desktop program and vireska-render.
#include "core/formats/png.h"
#include "core/formats/scenefile.h"
#include "core/formats/svg.h"
#include "core/optics/cases.h"
#include "core/ui/formtable.h"
#include "core/ui/texts.h"
#include "web/glue.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace glue;

// Bytes handed to the page that may hold NULs: the page reads them with their length.
std::string lastBytes;

const char* bytes(std::string s) {
    lastBytes = std::move(s);
    return lastBytes.data();
}

} // namespace

std::string_view glue::commentOf(const Bench& b) {
    const core::Scene now = sceneOf(b).scene;
    const bool same =
        now.objx == b.commented.objx && now.objy == b.commented.objy && now.fx == b.commented.fx;
    return same ? std::string_view(b.comment) : std::string_view();
}

extern "C" {

// The names of the bench's ready-made cases, as a JSON array; while a prediction hides the
// image, names that say nothing of it.
EMSCRIPTEN_KEEPALIVE const char* vw_cases(int lens) {
    std::string out = "[";
    const bool predicting = bench(lens).lens.prediction.on;
    for (const core::ReadyCase& c : core::readyCases(kindOf(lens)))
        out += (out.size() > 1 ? "," : "") + quoted(c.name(predicting));
    return reply(out + ']');
}

// Opens a ready-made case (numbered from 0) on the bench; an unknown number changes nothing.
EMSCRIPTEN_KEEPALIVE void vw_openCase(int lens, int index) {
    const auto cases = core::readyCases(kindOf(lens));
    if (index >= 0 && std::size_t(index) < cases.size()) openScene(cases[std::size_t(index)].file);
}

EMSCRIPTEN_KEEPALIVE void vw_openStartup(int lens) {
    openScene(core::startupScene(kindOf(lens)));
}

// Opens a scene file's bytes (`name` its UTF-8 file name) on the bench of its lens. JSON:
// {"lens":0|1}, or {"status":...}, one line saying why not, and nothing changed.
EMSCRIPTEN_KEEPALIVE const char* vw_openScene(const char* text, int length, const char* name) {
    const core::SceneParse parsed =
        core::parseScene(std::string_view(text, length > 0 ? std::size_t(length) : 0));
    if (parsed.file) {
        // The file is the whole scene: one without aids turns them off.
        setAids(parsed.file->aids);
        const int lens = openScene(*parsed.file);
        Bench& b = bench(lens);
        b.comment = parsed.comment;
        b.commented = sceneOf(b).scene;
        return reply("{\"lens\":" + std::to_string(lens) + "}");
    }
    return reply("{\"status\":" +
                 quoted(core::formatText("page.sceneNotOpened", core::quotedValue(name, 120),
                                         parsed.error)) +
                 "}");
}

// What the page says when it could not read a file at all.
EMSCRIPTEN_KEEPALIVE const char* vw_unreadable(const char* name) {
    return reply(core::formatText("page.sceneNotOpened", core::quotedValue(name, 120),
                                  core::text("page.fileUnreadable")));
}

// The longest scene file the parser reads; the page reads one byte more, so that it can say so.
EMSCRIPTEN_KEEPALIVE int vw_sceneMaxBytes() {
    return int(core::sceneFileMaxBytes);
}

// The bench's scene as a .vireska file.
EMSCRIPTEN_KEEPALIVE const char* vw_sceneFile(int lens) {
    return bytes(core::writeScene(sceneOf(bench(lens))));
}

// The bench's picture as a PNG at the page's scale, the bytes of vireska-render --png --scale.
EMSCRIPTEN_KEEPALIVE const char* vw_png(int lens) {
    const core::SceneFile f = sceneOf(bench(lens));
    const std::vector<core::Op> ops = core::pictureOf(f.lens, f.scene, f.aids);
    core::Renderer renderer(core::pictureWidth, core::pictureHeight);
    return bytes(core::encodePng(renderer.render(ops, scale()).pixels));
}

// The bench's picture as SVG, the bytes of vireska-render --svg.
EMSCRIPTEN_KEEPALIVE const char* vw_svg(int lens) {
    const core::SceneFile f = sceneOf(bench(lens));
    return bytes(core::pictureSvg(core::pictureOf(f.lens, f.scene, f.aids),
                                  core::formTable(f.lens).caption));
}

// The length of the bytes of the last of vw_sceneFile, vw_png, vw_svg.
EMSCRIPTEN_KEEPALIVE int vw_bytesLength() {
    return int(lastBytes.size());
}

// The file name a save suggests, as the desktop's dialog does: spojka-300-155-400.png.
EMSCRIPTEN_KEEPALIVE const char* vw_fileName(int lens, const char* suffix) {
    const core::SceneFile f = sceneOf(bench(lens));
    const std::string_view start = f.lens == core::LensKind::Converging
                                       ? core::text("file.nameConverging")
                                       : core::text("file.nameDiverging");
    return reply(std::string(start) + '-' + std::to_string(f.scene.objx) + '-' +
                 std::to_string(f.scene.objy) + '-' + std::to_string(f.scene.fx) + '.' +
                 (suffix ? suffix : ""));
}

} // extern "C"
