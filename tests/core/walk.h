#pragma once

// How densely the every-scene walks go through the object sizes.
#include "core/optics/scene.h"

#include <cstdlib>
#include <string>

namespace walk {

using core::Scene;

inline std::string describe(Scene s) {
    return "objx " + std::to_string(s.objx) + ", objy " + std::to_string(s.objy) + ", fx " +
           std::to_string(s.fx);
}

// Every object size (objy 40, 41, ..., 270) when VIRESKA_WALK_FULL=1; otherwise every seventh
// one, every 23rd under an emulator, and every 77th (40, 117, 194) in builds without
// optimisation, where the sanitizers make each step slow. All objx and fx are walked in every
// case.
inline int objyStep() {
    if (const char* full = std::getenv("VIRESKA_WALK_FULL"); full && std::string(full) == "1")
        return 1;
#if !defined(__OPTIMIZE__)
    return 77;
#elif defined(VIRESKA_EMULATED)
    return 23;
#else
    return 7;
#endif
}

} // namespace walk
