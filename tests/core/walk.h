#pragma once

// How densely the every-scene walks go through the object sizes.
#include <cstdlib>
#include <string>

namespace walk {

struct Scene {
    int objx, objy, fx;
};

inline std::string describe(Scene s) {
    return "objx " + std::to_string(s.objx) + ", objy " + std::to_string(s.objy) + ", fx " +
           std::to_string(s.fx);
}

// Every object size (objy 40, 41, ..., 270) when VIRESKA_WALK_FULL=1; otherwise every seventh
// one, and every 23rd in builds without optimisation (the sanitizer run) or under an emulator.
// All objx and fx are walked in every case.
inline int objyStep() {
    if (const char* full = std::getenv("VIRESKA_WALK_FULL"); full && std::string(full) == "1")
        return 1;
#if defined(__OPTIMIZE__) && !defined(VIRESKA_EMULATED)
    return 7;
#else
    return 23;
#endif
}

} // namespace walk
