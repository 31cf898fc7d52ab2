// What the page's exports share: both benches with their scenes, controls and pictures. Each
// glue_*.cpp adds the exports of one part of the page.
#pragma once

#include "core/formats/scenefile.h"
#include "core/optics/lens.h"
#include "core/picture/picture.h"
#include "core/picture/reduce.h"
#include "core/picture/renderer.h"
#include "core/ui/controls.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glue {

// One bench: the lens, what its controls hold, the picture of its last redraw and the frame it
// is rendered into (in the byte order the page's image data takes), which stays as it was while
// the other bench is shown; and what changed since the page last asked.
struct Bench {
    core::Lens& lens;
    core::Controls controls;
    core::Picture picture;
    std::unique_ptr<core::Renderer> renderer;
    core::Damage changed{core::pictureWidth, core::pictureHeight};
    // The frame as shown, where it is shown smaller than rendered.
    std::vector<std::uint32_t> shown;
    // The first comment line of the scene file last opened on the bench, and that file's
    // scene: a worksheet's words for the scene while the bench still shows it.
    std::string comment;
    core::Scene commented;
};

// The comment of the scene file the bench shows, or nothing once its scene has changed.
std::string_view commentOf(const Bench& b);

// 0 the converging bench, 1 the diverging one; anything else is taken as 0.
Bench& bench(int lens);
// The lens a page's bench number names: 1 the diverging one, else the converging one.
inline core::LensKind kindOf(int lens) {
    return lens == 1 ? core::LensKind::Diverging : core::LensKind::Converging;
}

// Device pixels per picture pixel the benches are rendered at.
int scale();

core::Renderer& rendererOf(Bench& b);

// Sets a control the page numbers from 1 (as the core's table of value controls orders them)
// and runs its handler, as a user's change does; an unknown number changes nothing.
void change(Bench& b, int control, int value);

// The bench's scene as its controls show it, as the address and a saved scene keep it (the
// scene itself may have a ray switched off).
core::SceneFile sceneOf(const Bench& b);

// Sets each control of the scene's bench through its handler, as a user would set it; returns
// the bench (0, 1). The aids stay as they are (see setAids).
int openScene(const core::SceneFile& f);

// The teaching aids, one setting of both benches. A change redraws each bench drawn so far;
// returns whether anything changed.
bool setAids(const core::Aids& aids);
const core::Aids& aids();

// A string handed to the page: kept until the next one.
const char* reply(std::string s);

// s as a JSON string.
std::string quoted(std::string_view s);

} // namespace glue
