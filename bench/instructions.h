#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// Instruction counts of the redraw cases, taken with callgrind. Unlike times they do not depend
// on whether the picture fits in a machine's caches, so the redraw goals are judged on them.

// A redraw case as counted: `setUp` once, `redraw` many times, `tearDown` once (may be empty).
struct CountedCase {
    std::string name;
    std::function<void()> setUp, redraw, tearDown;
};

// The option that makes the benchmark program count instead of time (the child under callgrind).
inline constexpr char countOption[] = "--count-instructions=";

// In the child: each case's redraw is run a few times unseen (glyphs shaped, buffers grown),
// then `iterations` times with callgrind collecting, and the count is dumped under its name.
void runCounted(const std::vector<CountedCase>& cases, int iterations);

// Runs this program under callgrind with `countOption` and returns the instructions per redraw of
// each case by name; empty, with the reason on standard error, when that cannot be done.
std::map<std::string, double> countInstructions(int iterations);
