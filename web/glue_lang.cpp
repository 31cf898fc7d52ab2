// The page's language: the one a link asks for, chosen before the page shows any text. Later ones
// are chosen from the lesson's menu (vw_choose).
#include "core/formats/scenelink.h"
#include "web/glue.h"

#include <emscripten/emscripten.h>

using namespace glue;

extern "C" {

// Chooses the language of a link's fragment (its texts and decimal separator from then on);
// 1 if it did. A link the page will refuse chooses nothing: its message comes in Czech.
EMSCRIPTEN_KEEPALIVE int vw_linkLanguage(const char* fragment) {
    const core::SceneLinkParse r = core::parseSceneLink(fragment ? fragment : "");
    return r.file && !r.lang.empty() && lesson().chooseLanguage(r.lang) ? 1 : 0;
}

} // extern "C"
