// The teaching aids, one setting of both benches, and a scene typed as a textbook gives it.
#include "core/optics/aids.h"
#include "core/optics/typed.h"
#include "web/glue.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace {

using namespace glue;

std::string stringsJson(const std::array<std::string, 3>& values) {
    return '[' + quoted(values[0]) + ',' + quoted(values[1]) + ',' + quoted(values[2]) + ']';
}

} // namespace

extern "C" {

// The aids' names, in the order of the menus and of the bits below, as a JSON array.
EMSCRIPTEN_KEEPALIVE const char* vw_aidNames() {
    std::string out = "[";
    for (std::string_view name : core::aidNames)
        out += (out.size() > 1 ? "," : "") + quoted(name);
    return reply(out + ']');
}

// The aids that are on: bit i for the i-th name.
EMSCRIPTEN_KEEPALIVE int vw_aids() {
    int mask = 0;
    for (std::size_t i = 0; i < core::aidNames.size(); ++i)
        if (aids().*core::aidFlags[i]) mask |= 1 << i;
    return mask;
}

// Sets the aids of both benches; 1 when that changed anything (each bench drawn so far is drawn
// again then), else 0.
EMSCRIPTEN_KEEPALIVE int vw_setAids(int mask) {
    core::Aids to;
    for (std::size_t i = 0; i < core::aidNames.size(); ++i)
        to.*core::aidFlags[i] = (mask >> i) & 1;
    return setAids(to) ? 1 : 0;
}

// The bench's a, f and y as a dialog starts with them, in cm (cm 1) or px: a JSON array.
EMSCRIPTEN_KEEPALIVE const char* vw_typedValues(int lens, int cm) {
    return reply(stringsJson(core::typedValues(kindOf(lens), sceneOf(bench(lens)).scene, cm)));
}

// A scene typed on the bench, as JSON: {"error", "field" (-1, or 0 a, 1 f, 2 y), "nearest",
// "exact", and with no error "bars": [bar1, bar2, bar3] that hold the nearest scene, "cm" and
// "px": its a, f and y in each unit}.
EMSCRIPTEN_KEEPALIVE const char* vw_typedScene(int lens, const char* a, const char* f,
                                               const char* y, int cm) {
    const core::TypedScene t = core::typedScene(kindOf(lens), sceneOf(bench(lens)).scene,
                                                {a ? a : "", f ? f : "", y ? y : "", cm != 0});
    std::string out = "{\"error\":" + quoted(t.error) + ",\"field\":" + std::to_string(t.field) +
                      ",\"nearest\":" + quoted(t.nearest) +
                      ",\"exact\":" + (t.exact ? "true" : "false");
    if (t.scene) {
        const core::Controls c = core::controlsFor(*t.scene);
        out += ",\"bars\":[" + std::to_string(c.scrollBar1) + ',' + std::to_string(c.scrollBar2) +
               ',' + std::to_string(c.scrollBar3) +
               "],\"cm\":" + stringsJson(core::typedValues(kindOf(lens), *t.scene, true)) +
               ",\"px\":" + stringsJson(core::typedValues(kindOf(lens), *t.scene, false));
    }
    return reply(out + '}');
}

} // extern "C"
