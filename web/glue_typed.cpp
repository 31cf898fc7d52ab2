// A scene typed as a textbook gives it.
#include "core/optics/typed.h"
#include "core/ui/controls.h"
#include "web/glue.h"

#include <emscripten/emscripten.h>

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

// The bench's a, f and y as a dialog starts with them, in cm (cm 1) or px: a JSON array.
EMSCRIPTEN_KEEPALIVE const char* vw_typedValues(int bench, int cm) {
    return reply(Json(core::typedValues(opticOf(bench), sceneOf(bench), cm)));
}

// A scene typed on the bench, as JSON: {"error", "field" (-1, or 0 a, 1 f, 2 y), "nearest",
// "exact", and with no error "bars": [bar1, bar2, bar3] that hold the nearest scene, "cm" and
// "px": its a, f and y in each unit}. Each field comes with its length, so that a NUL typed or
// pasted into it is read (and refused) as the desktop reads it.
EMSCRIPTEN_KEEPALIVE const char* vw_typedScene(int bench, const char* a, int aLength, const char* f,
                                               int fLength, const char* y, int yLength, int cm) {
    const auto field = [](const char* s, int length) {
        return s && length > 0 ? std::string_view(s, std::size_t(length)) : std::string_view();
    };
    const core::TypedScene t =
        core::typedScene(opticOf(bench), sceneOf(bench),
                         {field(a, aLength), field(f, fLength), field(y, yLength), cm != 0});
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
