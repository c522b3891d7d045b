#pragma once
// A numeric view of unsigned elements read as unsigned 16-bit integers: only their low 16
// bits count, and results wrap at 16 bits.

#include <cstdint>

#include "detail/IntegerNumbers.hpp"

namespace Quorvale {

class Unsigned16BitIntegers final : public detail::IntegerNumbers<Unsigned16BitIntegers, unsigned, uint16_t> {
public:
    QUORVALE_TYPE("QuorvaleUnsigned16BitIntegers", Numbers<Unsigned16BitIntegers, unsigned>)
};

// Compiled once, in the library.
extern template class Numbers<Unsigned16BitIntegers, unsigned>;
extern template class detail::IntegerNumbers<Unsigned16BitIntegers, unsigned, uint16_t>;

} // namespace Quorvale
