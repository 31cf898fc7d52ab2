#pragma once

#include "core/optics/scene.h"
#include "core/ui/texts.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace core {

// One kind of bench the program offers. Every front end builds its benches from this table: a
// new kind is a new row here and its optics, not a new window or page.
struct BenchKind {
    LensKind optic;   // the formulas the bench draws with
    TextKey fileName; // how a saved file's name starts ("spojka-300-155-400.png")
    bool main;        // the bench the program opens on; the others open from it
};

// The benches, in the order the program numbers them (the main one first).
std::span<const BenchKind> benchKinds();
// The number of the bench with that optic.
std::size_t benchOf(LensKind optic);

} // namespace core
