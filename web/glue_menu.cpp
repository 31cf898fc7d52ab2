// The page's menu: what the lesson does itself (the ready-made cases, the start-up scene, the
// aids, a language, prediction, a series), scene files, and the picture as PNG and SVG, made by
// the same writers as the desktop program and vireska-render from what the lesson lets out.
#include "core/formats/png.h"
#include "core/formats/scenefile.h"
#include "core/formats/svg.h"
#include "core/picture/renderer.h"
#include "core/ui/formtable.h"
#include "core/ui/language.h"
#include "core/ui/texts.h"
#include "web/glue.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace glue;
using core::MenuAction;

// Bytes handed to the page that may hold NULs: the page reads them with their length.
std::string lastBytes;

const char* bytes(std::string s) {
    lastBytes = std::move(s);
    return lastBytes.data();
}

// Each action's name in the page, in the order of core::MenuAction.
constexpr std::array<std::string_view, 19> actionNames = {
    "copyPicture", "savePng",   "saveSvg",   "savePdf",        "print",
    "openScene",   "saveScene", "readyCase", "startupScene",   "typeScene",
    "restoreLast", "aid",       "copyLink",  "copySeriesLink", "fullScreen",
    "language",    "predict",   "challenge", "worksheet"};
static_assert(actionNames.size() == std::size_t(MenuAction::Worksheet) + 1);

// The items the lesson does itself (Lesson::choose); the page does the others.
bool lessonDoes(MenuAction a) {
    switch (a) {
    case MenuAction::ReadyCase:
    case MenuAction::StartupScene:
    case MenuAction::Aid:
    case MenuAction::Language:
    case MenuAction::Predict:
    case MenuAction::Challenge:
        return true;
    default:
        return false;
    }
}

Json itemsJson(const std::vector<core::MenuItem>& items) {
    Json out = Json::array();
    for (const core::MenuItem& m : items) {
        if (m.separator) {
            out.push_back(nullptr);
            continue;
        }
        const bool language = m.action == MenuAction::Language && m.items.empty();
        out.push_back({{"action", actionNames[std::size_t(m.action)]},
                       {"arg", m.arg},
                       {"text", m.text},
                       {"enabled", m.enabled},
                       {"checkable", m.checkable},
                       {"checked", m.checked},
                       {"lesson", lessonDoes(m.action)},
                       // A language is one of a choice, its name read in that language.
                       {"radio", language},
                       {"lang", language ? core::languageCodes()[std::size_t(m.arg)] : ""},
                       {"items", itemsJson(m.items)}});
    }
    return out;
}

} // namespace

extern "C" {

// The bench's menu as the lesson has it now, with full screen on or not, as JSON: a list of
// items, null for a separator, each {"action": its name, "arg", "text", "enabled",
// "checkable", "checked", "lesson": whether the lesson does it (vw_choose), "radio": one of a
// choice, "lang": a language's code, "items": a submenu's}.
EMSCRIPTEN_KEEPALIVE const char* vw_menu(int bench, int fullScreen) {
    return reply(itemsJson(lesson().menu(benchAt(bench), core::Front::Page, fullScreen != 0)));
}

// Does a menu item the lesson does itself, by its action's name (see actionNames) and its
// argument (a case, an aid, a language, in the lesson's orders); a series starts from `seed`.
// Returns what changed (glue::applied): nothing for an item the page does.
EMSCRIPTEN_KEEPALIVE const char* vw_choose(int bench, const char* action, int arg, double seed) {
    const std::string_view name = action ? action : "";
    core::Notice n;
    for (std::size_t i = 0; i < actionNames.size(); ++i)
        if (actionNames[i] == name)
            n = lesson().choose(benchAt(bench), MenuAction(i), arg, std::uint32_t(seed));
    return reply(applied(n));
}

// Opens a scene file's bytes (`name` its UTF-8 file name) on the bench of its lens. JSON:
// {"notice": what changed (glue::applied)}, or {"status": one line saying why not}, nothing
// changed.
EMSCRIPTEN_KEEPALIVE const char* vw_openScene(const char* text, int length, const char* name) {
    core::SceneParse parsed =
        core::parseScene(std::string_view(text, length > 0 ? std::size_t(length) : 0));
    if (parsed.file)
        return reply(
            Json{{"notice", applied(lesson().openScene(*parsed.file, std::move(parsed.comment)))}});
    return reply(Json{{"status", core::formatText("page.sceneNotOpened",
                                                  core::quotedValue(name, 120), parsed.error)}});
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

// The bench's scene as a .vireska file: a prediction's opens as one.
EMSCRIPTEN_KEEPALIVE const char* vw_sceneFile(int bench) {
    return bytes(core::writeScene(lesson().sceneOut(benchAt(bench))));
}

// The bench's picture as shown (a hidden prediction stays hidden) as a PNG at the page's scale
// as fitted: the bytes of vireska-render --png --scale.
EMSCRIPTEN_KEEPALIVE const char* vw_png(int bench) {
    core::Renderer renderer(core::pictureWidth, core::pictureHeight);
    return bytes(
        core::encodePng(renderer.render(lesson().pictureOut(benchAt(bench)), outScale()).pixels));
}

// The same as SVG, the bytes of vireska-render --svg.
EMSCRIPTEN_KEEPALIVE const char* vw_svg(int bench) {
    const std::size_t b = benchAt(bench);
    return bytes(
        core::pictureSvg(lesson().pictureOut(b), core::formTable(lesson().optic(b)).caption));
}

// The length of the bytes of the last of vw_sceneFile, vw_png, vw_svg.
EMSCRIPTEN_KEEPALIVE int vw_bytesLength() {
    return int(lastBytes.size());
}

// The file name a save suggests, as the desktop's dialog does: spojka-300-155-400.png.
EMSCRIPTEN_KEEPALIVE const char* vw_fileName(int bench, const char* suffix) {
    const std::size_t b = benchAt(bench);
    const core::Scene s = lesson().sceneOut(b).scene;
    return reply(std::string(core::text(lesson().kind(b).fileName)) + '-' + std::to_string(s.objx) +
                 '-' + std::to_string(s.objy) + '-' + std::to_string(s.fx) + '.' +
                 (suffix ? suffix : ""));
}

} // extern "C"
