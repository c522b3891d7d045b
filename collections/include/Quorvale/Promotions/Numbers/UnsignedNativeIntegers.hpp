#pragma once
// A numeric view of unsigned elements as unsigned native (32-bit) integers: results wrap
// at 32 bits.

#include <cstdint>

#include "detail/IntegerNumbers.hpp"

namespace Quorvale {

class UnsignedNativeIntegers final
    : public detail::IntegerNumbers<UnsignedNativeIntegers, unsigned, uint32_t> {
public:
    QUORVALE_TYPE("QuorvaleUnsignedNativeIntegers", Numbers<UnsignedNativeIntegers, unsigned>)
};

// Compiled once, in the library.
extern template class Numbers<UnsignedNativeIntegers, unsigned>;
extern template class detail::IntegerNumbers<UnsignedNativeIntegers, unsigned, uint32_t>;

} // namespace Quorvale
