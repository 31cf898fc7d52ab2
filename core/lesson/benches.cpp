/*
 * Holds the fixed table of benches and finds a bench's number, its position in the table, from its
 * optic.
 */
#include "core/lesson/benches.h"

#include <algorithm>
#include <array>

namespace core {

namespace {

constexpr std::array<BenchKind, 2> table = {{
    {LensKind::Converging, "file.nameConverging", true},
    {LensKind::Diverging, "file.nameDiverging", false},
}};

} // namespace

std::span<const BenchKind> benchKinds() {
    return table;
}

std::size_t benchOf(LensKind optic) {
    const auto* row = std::find_if(table.begin(), table.end(),
                                   [optic](const BenchKind& k) { return k.optic == optic; });
    // An optic without a row gives 0, the first bench.
    return row == table.end() ? 0 : std::size_t(row - table.begin());
}

} // namespace core
