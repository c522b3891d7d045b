#pragma once
// The default ordering of an element type.

#include <compare>
#include <string>
#include <type_traits>

#include "../Comparable.hpp"
#include "../Delegates.hpp"
#include "../Log.hpp"
#include "../detail/ElementTraits.hpp"

namespace Quorvale::Operators {

// Numbers, booleans, characters and enumerations order by value; text by its bytes;
// objects through Comparable; other types through their own <=> or <. A type with no
// ordering does not compile.
template <class T> struct Comparison {
    int operator()(const T& a, const T& b) const
    {
        if constexpr (std::is_same_v<T, std::string>) {
            int result = a.compare(b);
            return result < 0 ? -1 : result > 0 ? 1 : 0;
        } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            return a < b ? -1 : b < a ? 1 : 0;
        } else if constexpr (Quorvale::detail::object_implements_v<T, Comparable>) {
            if (!a) {
                Quorvale::detail::precondition_failed("Quorvale::Comparable::compare", "self != NULL");
                return 0;
            }
            return static_cast<Comparable&>(*a).compare(b);
        } else if constexpr (std::three_way_comparable<T>) {
            auto order = a <=> b;
            return order < 0 ? -1 : order > 0 ? 1 : 0;
        } else {
            static_assert(requires { a < b; }, "the element type has no ordering: give a CompareDelegate");
            return a < b ? -1 : b < a ? 1 : 0;
        }
    }
};

template <class T> CompareDelegate<T> comparison() { return Comparison<T>{}; }

} // namespace Quorvale::Operators
