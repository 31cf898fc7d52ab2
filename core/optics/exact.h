#pragma once

#include "core/optics/scene.h"
#include "core/picture/canvas.h"

#include <cstdint>

namespace core {

// The image by the lens equation 1/a + 1/a` = 1/f from the scene's whole millimetres (1 px =
// 1 mm), kept exact (ratios of integers) and rounded half away from zero only to what is
// printed: lengths to the millimetre (0.1 cm), the magnification to hundredths. The panel keeps
// the picture's truncated pixels; these are the values given in centimetres.

// A scene's numbers in mm: the object's distance and height, and the focal length, signed
// (< 0 for a diverging lens).
struct SceneMm {
    int a, y, f;
};
SceneMm sceneMm(LensKind lens, const Scene& scene);

struct ExactImage {
    bool exists = false;          // not with the object in the focal point
    std::int64_t aImage = 0;      // a`, mm: > 0 behind the lens (real), < 0 before it (virtual)
    std::int64_t yImage = 0;      // y`, mm: > 0 above the axis (upright), < 0 below it
    std::int64_t zHundredths = 0; // Z = -a`/a = y`/y, hundredths
};
ExactImage exactImage(const SceneMm& s);
ExactImage exactImage(LensKind lens, const Scene& scene);

// How far a point of the picture is from the image's tip, to the millimetre; -1 where there is
// no image.
std::int64_t exactDistance(LensKind lens, const Scene& scene, Point p);

// p/q to the nearest integer, halves away from zero; q != 0.
std::int64_t roundedRatio(std::int64_t p, std::int64_t q);

} // namespace core
