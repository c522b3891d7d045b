#pragma once
// A numeric view of int elements as signed 32-bit integers: results wrap at 32 bits.

#include <cstdint>

#include "detail/IntegerNumbers.hpp"

namespace Quorvale {

class Signed32BitIntegers final : public detail::IntegerNumbers<Signed32BitIntegers, int, int32_t> {
public:
    QUORVALE_TYPE("QuorvaleSigned32BitIntegers", Numbers<Signed32BitIntegers, int>)
};

// Compiled once, in the library.
extern template class Numbers<Signed32BitIntegers, int>;
extern template class detail::IntegerNumbers<Signed32BitIntegers, int, int32_t>;

} // namespace Quorvale
