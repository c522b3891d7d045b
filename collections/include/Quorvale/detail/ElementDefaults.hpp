#pragma once
// "Nothing" for an element, and the default hash where the element type has one, chosen
// so that a sequence of any element type still compiles.

#include <string>
#include <type_traits>

#include "../Delegates.hpp"
#include "../Log.hpp"
#include "../Operators/Hash.hpp"
#include "../Type.hpp"
#include "ElementTraits.hpp"

namespace Quorvale::detail {

// The element an "or default" operation gives when there is none: T{}.
template <class T> T default_element()
{
    if constexpr (std::is_default_constructible_v<T>) {
        return T{};
    } else {
        fatal(("Quorvale: the element type " + type_of<T>().name() + " has no default value").c_str());
    }
}

template <class T>
concept HasDefaultHash = std::is_same_v<T, std::string> || std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                         is_shared_ptr_v<T> || requires(const T& item) { std::hash<T>{}(item); };

// `given` when there is one, else the default hash of T. A type without a default hash
// must be given one; a structure that is not ends the process when it first hashes.
template <class T> HashDelegate<T> hash_or_default(const HashDelegate<T>& given)
{
    if (given)
        return given;
    if constexpr (HasDefaultHash<T>) {
        return Operators::Hash<T>{};
    } else {
        return [](const T&) -> uint32_t {
            fatal(("Quorvale: the element type " + type_of<T>().name() + " has no default hash").c_str());
        };
    }
}

} // namespace Quorvale::detail
