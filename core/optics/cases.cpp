#include "core/optics/cases.h"

namespace core {

namespace {

// Converging: f = 100 (F at 390) except inside f, where a longer focus leaves room for the
// enlarged virtual image; object heights picked so that the image fits above or below the axis.
// Diverging: f = 150 (F at 450), a tall object so that the reduced image stays readable.
constexpr Scene all(int objx, int objy, int fx) {
    return {objx, objy, fx, 1, 1, 1, 1, 1};
}

constexpr ReadyCase converging[] = {
    {"Předmět za dvojnásobkem ohniskové vzdálenosti (a > 2f)",
     {LensKind::Converging, all(190, 157, 390)},
     true},
    {"Předmět ve dvojnásobku ohniskové vzdálenosti (a = 2f)",
     {LensKind::Converging, all(290, 177, 390)},
     true},
    {"Předmět mezi f a 2f (f < a < 2f)", {LensKind::Converging, all(340, 207, 390)}, true},
    {"Předmět v ohnisku (a = f)", {LensKind::Converging, all(390, 207, 390)}, false},
    {"Předmět před ohniskem (a < f)", {LensKind::Converging, all(390, 237, 340)}, true},
};

constexpr ReadyCase diverging[] = {
    {"Předmět blízko čočky", {LensKind::Diverging, all(500, 117, 450)}, true},
    {"Předmět daleko od čočky", {LensKind::Diverging, all(150, 117, 450)}, true},
};

} // namespace

std::span<const ReadyCase> readyCases(LensKind lens) {
    if (lens == LensKind::Converging) return converging;
    return diverging;
}

} // namespace core
