#pragma once
// The arithmetic of the integer views: elements of type T read as the integer TWidth
// (their low bits, signed or unsigned), results made in TWidth and held in T.

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "../Numbers.hpp"

namespace Quorvale::detail {

template <class TSelf, class T, class TWidth> class IntegerNumbers : public Numbers<TSelf, T> {
    static_assert(std::is_integral_v<T> && std::is_integral_v<TWidth> && sizeof(TWidth) <= sizeof(T));

public:
    bool greater_than(const T& a, const T& b) override { return read(a) > read(b); }
    bool less_than(const T& a, const T& b) override { return read(a) < read(b); }
    bool equal_to(const T& a, const T& b) override { return read(a) == read(b); }
    T add(const T& a, const T& b) override { return make(wrapping(a) + wrapping(b)); }
    T subtract(const T& a, const T& b) override { return make(wrapping(a) - wrapping(b)); }
    T multiply(const T& a, const T& b) override { return make(wrapping(a) * wrapping(b)); }

    // Truncated toward zero. A zero divisor has no quotient, nor has the most negative
    // value divided by -1 where the width is that of int or wider; both throw
    // std::domain_error. Narrower operands are divided as int and the quotient keeps its
    // low bits, so -128 / -1 gives -128 at 8 bits.
    T divide(const T& a, const T& b) override
    {
        const TWidth dividend = read(a);
        const TWidth divisor = read(b);
        if (divisor == 0)
            throw std::domain_error("Cannot divide " + std::to_string(dividend) + " by 0");
        if constexpr (std::is_signed_v<TWidth> && sizeof(TWidth) >= sizeof(int)) {
            if (divisor == -1 && dividend == std::numeric_limits<TWidth>::min())
                throw std::domain_error("Cannot divide " + std::to_string(dividend) +
                                        " by -1: the quotient does not fit in " +
                                        std::to_string(std::numeric_limits<TWidth>::digits + 1) + " bits");
        }
        return make(dividend / divisor);
    }

    T zero() override { return T{0}; }
    T convert(uint32_t count) override { return make(count); }

private:
    // Sums, differences and products are taken in an unsigned type at least as wide as
    // unsigned int: they wrap there, where signed types (or the int that narrow unsigned
    // types promote to) would overflow.
    using Wrapping = std::conditional_t<(sizeof(TWidth) < sizeof(unsigned)), unsigned, std::make_unsigned_t<TWidth>>;

    static TWidth read(const T& value) { return static_cast<TWidth>(value); }
    static Wrapping wrapping(const T& value) { return static_cast<Wrapping>(read(value)); }
    // The low bits of `value` as TWidth, held in T (a signed width keeps its sign).
    template <class V> static T make(V value) { return static_cast<T>(static_cast<TWidth>(value)); }
};

} // namespace Quorvale::detail
