#pragma once

#include "core/optics/scene.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

// The syllabus's cases of a converging lens, and the diverging lens.
enum class Case { Beyond2F, At2F, Between, AtFocus, InsideFocus, Diverging };

// One task of a series: a lens and a scene of its case, no box ticked.
struct Task {
    Case kind;
    LensKind lens;
    Scene scene;
    friend bool operator==(const Task&, const Task&) = default;
};

// A series of practice: five tasks, four of the five converging cases and always the diverging
// lens, in a random order, each scene random within its case. The same seed gives the same
// series on every machine and in every edition. Where the lens forms an image, all of the
// image arrow lies in the picture.
inline constexpr int challengeLength = 5;
using Series = std::array<Task, challengeLength>;
Series challengeSeries(std::uint32_t seed);

// The seed of the series after it ("Znovu"): the same for everyone who started from one seed.
std::uint32_t nextSeed(std::uint32_t seed);

// A seed as links and options write it: decimal, 0 to 4294967295, nothing else.
std::optional<std::uint32_t> parseSeed(std::string_view text);

// The small generator behind the series: splitmix64, the same numbers everywhere.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // A whole number from lo to hi, both included.
    int between(int lo, int hi);

private:
    std::uint64_t state_;
};

// A practice series under way: its tasks, which task is on and what was scored.
struct Challenge {
    std::uint32_t seed = 0;
    Series tasks{};
    int index = 0; // the task on; challengeLength once the series is over
    std::array<bool, challengeLength> answered{}, right{};

    static Challenge start(std::uint32_t seed);
    bool over() const { return index >= challengeLength; }
    const Task& task() const { return tasks[std::size_t(index)]; }
    // Records the task on as checked, right or not; once only.
    void record(bool isRight);
    // To the next task (past the last: over).
    void advance() { ++index; }
    int score() const;
};

} // namespace core
