#pragma once
// A numeric view of char elements as signed 8-bit integers: results wrap at 8 bits, and
// -128 / -1 gives -128.

#include <cstdint>

#include "detail/IntegerNumbers.hpp"

namespace Quorvale {

class Signed8BitIntegers final : public detail::IntegerNumbers<Signed8BitIntegers, char, int8_t> {
public:
    QUORVALE_TYPE("QuorvaleSigned8BitIntegers", Numbers<Signed8BitIntegers, char>)
};

// Compiled once, in the library.
extern template class Numbers<Signed8BitIntegers, char>;
extern template class detail::IntegerNumbers<Signed8BitIntegers, char, int8_t>;

} // namespace Quorvale
