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
    return r.file && !r.lang.empty() && core::chooseLanguage(r.lang) ? 1 : 0;
}

// {"current": code, "chosen": true|false, "languages": [{"code", "name"}, ...]}, each language
// named in its own words.
EMSCRIPTEN_KEEPALIVE const char* vw_languages() {
    std::string list;
    for (std::string_view code : core::languageCodes())
        list += std::string(list.empty() ? "" : ",") + "{\"code\":" + quoted(code) +
                ",\"name\":" + quoted(core::textIn(code, "language.name")) + '}';
    return reply("{\"current\":" + quoted(core::languageCode()) + ",\"chosen\":" +
                 (core::languageChosen() ? "true" : "false") + ",\"languages\":[" + list + "]}");
}

// The bench's link as vw_link writes it, but in the language with that code.
EMSCRIPTEN_KEEPALIVE const char* vw_languageLink(int lens, int zoom, const char* code) {
    return reply(core::writeSceneLink(sceneOf(bench(lens)), zoom, code ? code : ""));
}

} // extern "C"
