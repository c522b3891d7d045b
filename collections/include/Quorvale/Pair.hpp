#pragma once
// Two values, each of which may be missing: the items of zipped sequences.

#include <optional>
#include <utility>

#include "Object.hpp"

namespace Quorvale {

template <class TFirst, class TSecond> class Pair : public Object {
public:
    QUORVALE_TYPE("QuorvalePair", Object)

    // A value given as nothing is not set (a zip past the end of the shorter input).
    Pair(std::optional<TFirst> value1, std::optional<TSecond> value2)
        : value1_(std::move(value1)), value2_(std::move(value2))
    {
    }

    const std::optional<TFirst>& value1() const noexcept { return value1_; }
    const std::optional<TSecond>& value2() const noexcept { return value2_; }
    bool value1_is_set() const noexcept { return value1_.has_value(); }
    bool value2_is_set() const noexcept { return value2_.has_value(); }

private:
    std::optional<TFirst> value1_;
    std::optional<TSecond> value2_;
};

} // namespace Quorvale
