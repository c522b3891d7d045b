#pragma once
// A numeric view of unsigned char elements as unsigned 8-bit integers: results wrap at 8
// bits.

#include <cstdint>

#include "detail/IntegerNumbers.hpp"

namespace Quorvale {

class Unsigned8BitIntegers final
    : public detail::IntegerNumbers<Unsigned8BitIntegers, unsigned char, uint8_t> {
public:
    QUORVALE_TYPE("QuorvaleUnsigned8BitIntegers", Numbers<Unsigned8BitIntegers, unsigned char>)
};

// Compiled once, in the library.
extern template class Numbers<Unsigned8BitIntegers, unsigned char>;
extern template class detail::IntegerNumbers<Unsigned8BitIntegers, unsigned char, uint8_t>;

} // namespace Quorvale
