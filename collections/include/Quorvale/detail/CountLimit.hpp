#pragma once
// Counts derived from other counts: worked out in 64 bits and given only when they fit
// the 32 bits of a count, so an operator never tells a wrapped-around count.

#include <cstdint>
#include <limits>
#include <optional>

namespace Quorvale::detail {

inline std::optional<uint32_t> count_within_limit(uint64_t count)
{
    if (count > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    return static_cast<uint32_t>(count);
}

} // namespace Quorvale::detail
