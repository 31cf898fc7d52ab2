// The page's language: the one a link asks for, chosen before the page shows any text, and the
// list the menu offers.
#include "core/formats/scenelink.h"
#include "core/ui/language.h"
#include "web/glue.h"

#include <emscripten/emscripten.h>

#include <string>

using namespace glue;

extern "C" {

// Chooses the language of a link's fragment (its texts and decimal separator from then on);
// 1 if it did. A link the page will refuse chooses nothing: its message comes in Czech.
EMSCRIPTEN_KEEPALIVE int vw_linkLanguage(const char* fragment) {
    const core::SceneLinkParse r = core::parseSceneLink(fragment ? fragment : "");
    return r.file && !r.lang.empty() && lesson().chooseLanguage(r.lang) ? 1 : 0;
}

// {"current": code, "chosen": true|false, "languages": [{"code", "name"}, ...]}, each language
// named in its own words.
EMSCRIPTEN_KEEPALIVE const char* vw_languages() {
    Json list = Json::array();
    for (std::string_view code : core::languageCodes())
        list.push_back({{"code", code}, {"name", core::textIn(code, "language.name")}});
    return reply(Json{{"current", core::languageCode()},
                      {"chosen", core::languageChosen()},
                      {"languages", list}});
}

// The lesson's link as vw_link writes it, but in the language with that code.
EMSCRIPTEN_KEEPALIVE const char* vw_languageLink(int zoom, const char* code) {
    const core::SceneLinkParse now = core::parseSceneLink(lesson().link(zoom));
    core::LessonLink l{*now.file, now.zoom, code ? code : "", now.predict, now.series};
    return reply(core::writeLessonLink(l));
}

// A bench's scene as a link, to be taken up again after a reload.
EMSCRIPTEN_KEEPALIVE const char* vw_benchLink(int bench) {
    core::LessonLink l;
    l.file = lesson().sceneOut(benchAt(bench));
    return reply(core::writeLessonLink(l));
}

} // extern "C"
