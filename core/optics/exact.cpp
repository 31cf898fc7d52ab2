// The image's values in exact arithmetic: every quotient taken once, at the end.
#include "core/optics/exact.h"

#include <cmath>

namespace core {

namespace {

constexpr int axisY = 297;

// The largest integer whose square is at most n (n >= 0).
std::int64_t isqrt(std::int64_t n) {
    auto r = std::int64_t(std::sqrt(double(n)));
    while (r * r > n)
        --r;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

} // namespace

std::int64_t roundedRatio(std::int64_t p, std::int64_t q) {
    if (q < 0) p = -p, q = -q;
    const std::int64_t n = p < 0 ? -p : p;
    const std::int64_t r = (2 * n + q) / (2 * q);
    return p < 0 ? -r : r;
}

SceneMm sceneMm(LensKind lens, const Scene& scene) {
    const int x = lensX(lens);
    // A diverging window's focal point stands before the lens, as a converging one's does.
    const int size = x - scene.fx;
    return {x - scene.objx, axisY - scene.objy, lens == LensKind::Converging ? size : -size};
}

ExactImage exactImage(const SceneMm& s) {
    // a` = a f / (a - f), y` = f y / (f - a), Z = f / (f - a).
    ExactImage e;
    const std::int64_t d = std::int64_t(s.f) - s.a;
    if (d == 0) return e;
    e.exists = true;
    e.aImage = roundedRatio(-std::int64_t(s.a) * s.f, d);
    e.yImage = roundedRatio(std::int64_t(s.f) * s.y, d);
    e.zHundredths = roundedRatio(100 * std::int64_t(s.f), d);
    return e;
}

ExactImage exactImage(LensKind lens, const Scene& scene) {
    return exactImage(sceneMm(lens, scene));
}

std::int64_t exactDistance(LensKind lens, const Scene& scene, Point p) {
    const SceneMm s = sceneMm(lens, scene);
    const std::int64_t d = std::int64_t(s.f) - s.a;
    if (d == 0) return -1;
    // The tip is ((x d - a f) / d, (axisY d - f y) / d); its offsets from p, times d.
    const std::int64_t x = lensX(lens);
    const std::int64_t dx = p.x * d - (x * d - std::int64_t(s.a) * s.f);
    const std::int64_t dy = p.y * d - (axisY * d - std::int64_t(s.f) * s.y);
    // round(t) = floor((floor(2t) + 1) / 2) for t >= 0, and floor(2t) = isqrt(floor(4 s / d²)).
    const std::int64_t twice = isqrt(4 * (dx * dx + dy * dy) / (d * d));
    return (twice + 1) / 2;
}

} // namespace core
