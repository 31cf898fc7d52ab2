// Any bytes as a typed scene. The first byte picks the lens, the unit and the picture's decimal
// separator; the rest, split at line ends, are a, f and y. The answer is the nearest scene the
// bars hold, whose own values read back as it exactly, or one line naming a field.
#include "core/formats/numfmt.h"
#include "core/formats/scenefile.h"
#include "core/optics/typed.h"
#include "tests/fuzz/fuzz.h"

#include <array>

using namespace core;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    if (size == 0) return 0;
    const LensKind lens = data[0] & 1 ? LensKind::Diverging : LensKind::Converging;
    const bool cm = (data[0] & 2) == 0;
    static constexpr char32_t separators[] = {U'.', U',', U'\u066B', U'.'};
    setDecimalSeparator(separators[data[0] >> 2 & 3]);
    std::array<std::string_view, 3> field;
    std::string_view rest = fuzz::bytes(data + 1, size - 1);
    for (std::size_t i = 0; i < field.size() && !rest.empty(); ++i) {
        const std::size_t end = rest.find('\n');
        field[i] = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    const Scene from = startupScene(lens).scene;
    const TypedScene t = typedScene(lens, from, {field[0], field[1], field[2], cm});
    if (!t.scene) {
        require(t.field >= 0 && t.field < 3, "the error names a field");
        require(!t.error.empty() && fuzz::oneLine(t.error), "one line saying what is wrong");
        return 0;
    }
    require(t.error.empty() && t.field == -1, "a scene and no error");
    const ScrollBars bars = scrollBars(lens);
    require(bars.poloha.contains(t.scene->objx) && bars.velikost.contains(t.scene->objy) &&
                bars.ohnisko.contains(t.scene->fx),
            "the scene within the bars' ranges");
    require(fuzz::oneLine(t.nearest), "one line saying what is set");
    // What the dialog shows for the scene is typed again: the same scene, exactly.
    const auto shown = typedValues(lens, *t.scene, cm);
    const TypedScene again = typedScene(lens, from, {shown[0], shown[1], shown[2], cm});
    require(again.scene == t.scene && again.exact, "the scene's own values read back exactly");
    return 0;
}
