#pragma once
// A numeric view of int elements as signed native (32-bit) integers: results wrap at 32
// bits, and convert() gives a count of 2147483648 or more as a negative number.

#include <cstdint>

#include "detail/IntegerNumbers.hpp"

namespace Quorvale {

class SignedNativeIntegers final : public detail::IntegerNumbers<SignedNativeIntegers, int, int32_t> {
public:
    QUORVALE_TYPE("QuorvaleSignedNativeIntegers", Numbers<SignedNativeIntegers, int>)
};

// Compiled once, in the library.
extern template class Numbers<SignedNativeIntegers, int>;
extern template class detail::IntegerNumbers<SignedNativeIntegers, int, int32_t>;

} // namespace Quorvale
