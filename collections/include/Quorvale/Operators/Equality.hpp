#pragma once
// The default equality of an element type.

#include <string>
#include <type_traits>

#include "../Delegates.hpp"
#include "../Equatable.hpp"
#include "../Log.hpp"
#include "../detail/ElementTraits.hpp"

namespace Quorvale::Operators {

// Text by content, numbers by value, objects through Equatable when they implement it
// and by identity otherwise, other types through their own ==.
template <class T> struct Equality {
    bool operator()(const T& a, const T& b) const
    {
        if constexpr (Quorvale::detail::object_implements_v<T, Equatable>) {
            if (!a) {
                Quorvale::detail::precondition_failed("Quorvale::Equatable::equals", "self != NULL");
                return false;
            }
            return static_cast<Equatable&>(*a).equals(b);
        } else if constexpr (Quorvale::detail::is_shared_ptr_v<T>) {
            return a.get() == b.get();
        } else {
            return a == b;
        }
    }
};

template <class T> EqualityDelegate<T> equality() { return Equality<T>{}; }

} // namespace Quorvale::Operators
