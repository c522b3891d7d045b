#pragma once
// The arithmetic of the floating views: IEEE 754 in T. Comparisons with NaN are false,
// NaN equals nothing, +0 equals -0, and division by zero gives an infinity or NaN.

#include <cstdint>
#include <type_traits>

#include "../Numbers.hpp"

namespace Quorvale::detail {

template <class TSelf, class T> class FloatingNumbers : public Numbers<TSelf, T> {
    static_assert(std::is_floating_point_v<T>);

public:
    bool greater_than(const T& a, const T& b) override { return a > b; }
    bool less_than(const T& a, const T& b) override { return a < b; }
    bool equal_to(const T& a, const T& b) override { return a == b; }
    T add(const T& a, const T& b) override { return a + b; }
    T subtract(const T& a, const T& b) override { return a - b; }
    T multiply(const T& a, const T& b) override { return a * b; }
    T divide(const T& a, const T& b) override { return a / b; }
    T zero() override { return T{0}; }
    // The nearest value of T (exact for double).
    T convert(uint32_t count) override { return static_cast<T>(count); }
};

} // namespace Quorvale::detail
