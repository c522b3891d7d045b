#pragma once
// A numeric view of uint64_t elements as unsigned 64-bit integers: results wrap at 64
// bits.

#include <cstdint>

#include "detail/IntegerNumbers.hpp"

namespace Quorvale {

class Unsigned64BitIntegers final : public detail::IntegerNumbers<Unsigned64BitIntegers, uint64_t, uint64_t> {
public:
    QUORVALE_TYPE("QuorvaleUnsigned64BitIntegers", Numbers<Unsigned64BitIntegers, uint64_t>)
};

// Compiled once, in the library.
extern template class Numbers<Unsigned64BitIntegers, uint64_t>;
extern template class detail::IntegerNumbers<Unsigned64BitIntegers, uint64_t, uint64_t>;

} // namespace Quorvale
