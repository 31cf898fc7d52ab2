// The teaching aids, one setting of both benches, and a scene typed as a textbook gives it.
#include "core/optics/aids.h"
#include "core/optics/typed.h"
#include "core/ui/controls.h"
#include "web/glue.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <string_view>

namespace {

using namespace glue;

core::Scene sceneOf(int bench) {
    return lesson().sceneOut(benchAt(bench)).scene;
}

core::LensKind opticOf(int bench) {
    return lesson().optic(benchAt(bench));
}

} // namespace

extern "C" {

// The aids' names, in the order of the menus and of the bits below, as a JSON array.
EMSCRIPTEN_KEEPALIVE const char* vw_aidNames() {
    Json names = Json::array();
    for (std::string_view name : core::aidNames)
        names.push_back(name);
    return reply(names);
}

// The aids that are on: bit i for the i-th name.
EMSCRIPTEN_KEEPALIVE int vw_aids() {
    int mask = 0;
    for (std::size_t i = 0; i < core::aidNames.size(); ++i)
        if (lesson().aids().*core::aidFlags[i]) mask |= 1 << i;
    return mask;
}

// Sets the aids of both benches; returns what changed (glue::applied).
EMSCRIPTEN_KEEPALIVE const char* vw_setAids(int mask) {
    core::Aids to;
    for (std::size_t i = 0; i < core::aidNames.size(); ++i)
        to.*core::aidFlags[i] = (mask >> i) & 1;
    return reply(applied(lesson().setAids(to)));
}

// The bench's a, f and y as a dialog starts with them, in cm (cm 1) or px: a JSON array.
EMSCRIPTEN_KEEPALIVE const char* vw_typedValues(int bench, int cm) {
    return reply(Json(core::typedValues(opticOf(bench), sceneOf(bench), cm)));
}

// A scene typed on the bench, as JSON: {"error", "field" (-1, or 0 a, 1 f, 2 y), "nearest",
// "exact", and with no error "bars": [bar1, bar2, bar3] that hold the nearest scene, "cm" and
// "px": its a, f and y in each unit}.
EMSCRIPTEN_KEEPALIVE const char* vw_typedScene(int bench, const char* a, const char* f,
                                               const char* y, int cm) {
    const core::TypedScene t = core::typedScene(opticOf(bench), sceneOf(bench),
                                                {a ? a : "", f ? f : "", y ? y : "", cm != 0});
    Json out{{"error", t.error}, {"field", t.field}, {"nearest", t.nearest}, {"exact", t.exact}};
    if (t.scene) {
        const core::Controls c = core::controlsFor(*t.scene);
        out["bars"] = {c.scrollBar1, c.scrollBar2, c.scrollBar3};
        out["cm"] = core::typedValues(opticOf(bench), *t.scene, true);
        out["px"] = core::typedValues(opticOf(bench), *t.scene, false);
    }
    return reply(out);
}

} // extern "C"
