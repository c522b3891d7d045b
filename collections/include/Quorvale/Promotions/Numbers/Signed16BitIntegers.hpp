#pragma once
// A numeric view of int elements read as signed 16-bit integers: only their low 16 bits
// count, results wrap at 16 bits (held in an int with their sign), and -32768 / -1 gives
// -32768.

#include <cstdint>

#include "detail/IntegerNumbers.hpp"

namespace Quorvale {

class Signed16BitIntegers final : public detail::IntegerNumbers<Signed16BitIntegers, int, int16_t> {
public:
    QUORVALE_TYPE("QuorvaleSigned16BitIntegers", Numbers<Signed16BitIntegers, int>)
};

// Compiled once, in the library.
extern template class Numbers<Signed16BitIntegers, int>;
extern template class detail::IntegerNumbers<Signed16BitIntegers, int, int16_t>;

} // namespace Quorvale
