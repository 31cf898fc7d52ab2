#include "core/optics/cases.h"

#include "core/ui/texts.h"

namespace core {

namespace {

// Converging: f = 100 (F at 390) except inside f, where a longer focus leaves room for the
// enlarged virtual image; object heights picked so that the image fits above or below the axis.
// Diverging: f = 150 (F at 450), a tall object so that the reduced image stays readable.
constexpr Scene all(int objx, int objy, int fx) {
    return {objx, objy, fx, 1, 1, 1, 1, 1};
}

} // namespace

std::span<const ReadyCase> readyCases(LensKind lens) {
    static const ReadyCase converging[] = {
        {"case.beyond2f", {LensKind::Converging, all(190, 157, 390)}, true, "case.beyond2f"},
        {"case.at2f", {LensKind::Converging, all(290, 177, 390)}, true, "case.at2f"},
        {"case.between", {LensKind::Converging, all(340, 207, 390)}, true, "case.between"},
        {"case.atFocus", {LensKind::Converging, all(390, 207, 390)}, false, "case.atFocus"},
        {"case.insideFocus", {LensKind::Converging, all(390, 237, 340)}, true, "case.insideFocus"},
    };
    static const ReadyCase diverging[] = {
        {"case.near", {LensKind::Diverging, all(500, 117, 450)}, true, "case.near.predict"},
        {"case.far", {LensKind::Diverging, all(150, 117, 450)}, true, "case.far.predict"},
    };
    if (lens == LensKind::Converging) return converging;
    return diverging;
}

} // namespace core
