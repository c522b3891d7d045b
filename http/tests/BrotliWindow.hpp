#pragma once
// Reading the window size that a brotli stream declares in its first bits.

#include <cstdint>
#include <vector>

namespace HarrowickTests {

// The base-2 logarithm of the window that `stream` declares: a first bit of 0 means 16;
// else the next three bits n give 17 + n, or when they are 0 the three after them m give
// 8 + m, and 17 when those are 0 too.
inline int brotli_window_bits(const std::vector<uint8_t>& stream)
{
    unsigned bits = stream.at(0);
    if ((bits & 1) == 0)
        return 16;
    if (unsigned n = (bits >> 1) & 7)
        return 17 + static_cast<int>(n);
    if (unsigned m = (bits >> 4) & 7)
        return 8 + static_cast<int>(m);
    return 17;
}

} // namespace HarrowickTests
