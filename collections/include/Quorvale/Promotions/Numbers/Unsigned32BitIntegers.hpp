#pragma once
// A numeric view of unsigned elements as unsigned 32-bit integers: results wrap at 32
// bits.

#include <cstdint>

#include "detail/IntegerNumbers.hpp"

namespace Quorvale {

class Unsigned32BitIntegers final : public detail::IntegerNumbers<Unsigned32BitIntegers, unsigned, uint32_t> {
public:
    QUORVALE_TYPE("QuorvaleUnsigned32BitIntegers", Numbers<Unsigned32BitIntegers, unsigned>)
};

// Compiled once, in the library.
extern template class Numbers<Unsigned32BitIntegers, unsigned>;
extern template class detail::IntegerNumbers<Unsigned32BitIntegers, unsigned, uint32_t>;

} // namespace Quorvale
