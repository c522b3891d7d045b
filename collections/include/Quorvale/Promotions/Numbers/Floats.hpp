#pragma once
// A numeric view of float elements, in IEEE 754 single precision; convert() rounds a
// count to the nearest float.

#include "detail/FloatingNumbers.hpp"

namespace Quorvale {

class Floats final : public detail::FloatingNumbers<Floats, float> {
public:
    QUORVALE_TYPE("QuorvaleFloats", Numbers<Floats, float>)
};

// Compiled once, in the library.
extern template class Numbers<Floats, float>;
extern template class detail::FloatingNumbers<Floats, float>;

} // namespace Quorvale
