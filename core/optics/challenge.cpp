// Practice series: scenes drawn from a seed, one for each case a lesson asks about.
#include "core/optics/challenge.h"

#include "core/optics/pointer.h"
#include "core/optics/predict.h"

#include <algorithm>
#include <limits>

namespace core {

std::uint64_t SeededRandom::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int SeededRandom::between(int lo, int hi) {
    const std::uint64_t range = std::uint64_t(hi - lo) + 1;
    // Numbers above the last whole multiple of the range would favour the small ones.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % range;
    std::uint64_t x;
    do
        x = next();
    while (x >= limit);
    return lo + int(x % range);
}

namespace {

// Lengths in whole centimetres (10 px), so that a pupil reads them off the ruler.
int cm(SeededRandom& r, int loCm, int hiCm) {
    return 10 * r.between(loCm, hiCm);
}

// What a case's scene draws from: its focal length, its object distance for that focal
// length, the object's height; and what the panel says of its image.
struct Draw {
    int f, a, h;
};

Draw draw(Case c, SeededRandom& r) {
    const int h = cm(r, 4, 20);
    switch (c) {
    case Case::Beyond2F: {
        const int f = cm(r, 5, 12);
        return {f, cm(r, 2 * f / 10 + 2, 45), h};
    }
    case Case::At2F: {
        const int f = cm(r, 6, 15);
        return {f, 2 * f, h};
    }
    case Case::Between: {
        const int f = cm(r, 6, 15);
        return {f, cm(r, f / 10 + 2, 2 * f / 10 - 2), h};
    }
    case Case::AtFocus: {
        const int f = cm(r, 6, 20);
        return {f, f, h};
    }
    case Case::InsideFocus: {
        const int f = cm(r, 10, 25);
        return {f, cm(r, std::max(3, f / 30), f / 10 - 3), h};
    }
    case Case::Diverging:
        break;
    }
    return {cm(r, 8, 25), cm(r, 5, 50), cm(r, 6, 25)};
}

// Whether the drawn scene is a fair task of its case: in the bars' ranges, the panel's words
// those of the case, and all of the image arrow (barbs too) in the picture.
bool fair(Case c, const Task& t) {
    const ScrollBars bars = scrollBars(t.lens);
    if (!bars.poloha.contains(t.scene.objx) || !bars.ohnisko.contains(t.scene.fx) ||
        !bars.velikost.contains(t.scene.objy))
        return false;
    const TrueImage image = trueImage(t.lens, t.scene);
    if (c == Case::AtFocus) return !image.exists;
    constexpr int margin = 15;
    if (image.tip.x < margin || image.tip.x >= pictureWidth - margin || image.tip.y < margin ||
        image.tip.y >= pictureHeight - margin)
        return false;
    const ImageWords& w = image.words;
    switch (c) {
    case Case::Beyond2F:
        return w.size == Size::Reduced && w.reality == Reality::Real;
    case Case::At2F:
        return w.size == Size::Same && w.reality == Reality::Real;
    case Case::Between:
        return w.size == Size::Enlarged && w.reality == Reality::Real;
    case Case::InsideFocus:
        return w.size == Size::Enlarged && w.reality == Reality::Virtual;
    case Case::AtFocus:
    case Case::Diverging:
        break;
    }
    return true;
}

Task taskOf(Case c, SeededRandom& r) {
    const LensKind lens = c == Case::Diverging ? LensKind::Diverging : LensKind::Converging;
    const int x = lensX(lens);
    // A few draws at most in practice; the bound only keeps a bad case from looping.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const Draw d = draw(c, r);
        const Task t{c, lens, {x - d.a, axisY - d.h, x - d.f}};
        if (fair(c, t)) return t;
    }
    return {c, lens, {x - 200, axisY - 100, x - 100}};
}

} // namespace

Series challengeSeries(std::uint32_t seed) {
    SeededRandom r(seed);
    std::array<Case, 5> converging = {Case::Beyond2F, Case::At2F, Case::Between, Case::AtFocus,
                                      Case::InsideFocus};
    std::array<Case, challengeLength> cases{};
    const int left = r.between(0, 4);
    std::size_t n = 0;
    for (int i = 0; i < 5; ++i)
        if (i != left) cases[n++] = converging[std::size_t(i)];
    cases[n] = Case::Diverging;
    // Fisher-Yates, with the generator's own numbers (std::shuffle differs between libraries).
    for (int i = challengeLength - 1; i > 0; --i)
        std::swap(cases[std::size_t(i)], cases[std::size_t(r.between(0, i))]);
    Series s{};
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = taskOf(cases[i], r);
    return s;
}

std::uint32_t nextSeed(std::uint32_t seed) {
    SeededRandom r(~std::uint64_t(seed));
    return std::uint32_t(r.next() >> 32);
}

std::optional<std::uint32_t> parseSeed(std::string_view text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + std::uint64_t(c - '0');
    }
    if (v > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return std::uint32_t(v);
}

Challenge Challenge::start(std::uint32_t seed) {
    Challenge c;
    c.seed = seed;
    c.tasks = challengeSeries(seed);
    return c;
}

void Challenge::record(bool isRight) {
    if (over() || answered[std::size_t(index)]) return;
    answered[std::size_t(index)] = true;
    right[std::size_t(index)] = isRight;
}

int Challenge::score() const {
    return int(std::count(right.begin(), right.end(), true));
}

} // namespace core
