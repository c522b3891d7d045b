#pragma once
// A numeric view of int64_t elements as signed 64-bit integers: results wrap at 64 bits.

#include <cstdint>

#include "detail/IntegerNumbers.hpp"

namespace Quorvale {

class Signed64BitIntegers final : public detail::IntegerNumbers<Signed64BitIntegers, int64_t, int64_t> {
public:
    QUORVALE_TYPE("QuorvaleSigned64BitIntegers", Numbers<Signed64BitIntegers, int64_t>)
};

// Compiled once, in the library.
extern template class Numbers<Signed64BitIntegers, int64_t>;
extern template class detail::IntegerNumbers<Signed64BitIntegers, int64_t, int64_t>;

} // namespace Quorvale
