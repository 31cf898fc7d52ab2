#pragma once

#include <cstddef>

namespace core {

// Asks for every 64-byte line of `rows` rows of `bytes` bytes, `stride` bytes apart, before
// they are read (or written: `forWriting`). A picture's rows lie a page apart, where the
// processor's own prefetching stops, so a band of short rows otherwise misses one line after
// another, each waiting on memory in turn; asked for together, the misses overlap.
template <bool forWriting>
inline void prefetchRows(const void* first, std::ptrdiff_t stride, int rows, std::size_t bytes) {
    const char* row = static_cast<const char*>(first);
    for (int y = 0; y < rows; ++y, row += stride)
        for (std::size_t o = 0; o < bytes + 63; o += 64)
            __builtin_prefetch(row + o, forWriting ? 1 : 0, 3);
}

} // namespace core
