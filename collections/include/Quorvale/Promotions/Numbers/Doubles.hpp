#pragma once
// A numeric view of double elements, in IEEE 754 double precision.

#include "detail/FloatingNumbers.hpp"

namespace Quorvale {

class Doubles final : public detail::FloatingNumbers<Doubles, double> {
public:
    QUORVALE_TYPE("QuorvaleDoubles", Numbers<Doubles, double>)
};

// Compiled once, in the library.
extern template class Numbers<Doubles, double>;
extern template class detail::FloatingNumbers<Doubles, double>;

} // namespace Quorvale
