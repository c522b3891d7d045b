/*
 * Hash chooses one hashing route per element type at compile time and returns a 32-bit value, and
 * hash() wraps it as a HashDelegate. Text, 64-bit integers and floating-point numbers go through
 * out-of-line helpers, and word-sized values through their element word. Objects use Hashable,
 * other shared pointers their address, and any remaining type std::hash.
 */
#pragma once
// The default hash of an element type, consistent with the default equality.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "../Delegates.hpp"
#include "../Hashable.hpp"
#include "../Log.hpp"
#include "../detail/ElementTraits.hpp"

namespace Quorvale::Operators {

namespace detail {
uint32_t string_hash(const std::string& text) noexcept;
uint32_t int64_hash(int64_t value) noexcept;
uint32_t double_hash(double value) noexcept;
} // namespace detail

template <class T> struct Hash {
    uint32_t operator()(const T& item) const
    {
        if constexpr (std::is_same_v<T, std::string>) {
            return detail::string_hash(item);
        } else if constexpr (std::is_integral_v<T> && sizeof(T) == 8) {
            return detail::int64_hash(static_cast<int64_t>(item));
        } else if constexpr (std::is_floating_point_v<T>) {
            return detail::double_hash(static_cast<double>(item));
        } else if constexpr (Quorvale::detail::is_word_value_v<T>) {
            return static_cast<uint32_t>(Quorvale::detail::element_word(item));
        } else if constexpr (Quorvale::detail::object_implements_v<T, Hashable>) {
            // A null object reports the failed precondition and hashes to 0.
            if (!item) {
                Quorvale::detail::precondition_failed("Quorvale::Hashable::hash_code", "self != NULL");
                return 0;
            }
            return static_cast<Hashable&>(*item).hash_code();
        } else if constexpr (Quorvale::detail::is_shared_ptr_v<T>) {
            return static_cast<uint32_t>(reinterpret_cast<std::uintptr_t>(item.get()));
        } else {
            static_assert(requires { std::hash<T>{}(item); }, "the element type has no hash: give a HashDelegate");
            return static_cast<uint32_t>(std::hash<T>{}(item));
        }
    }
};

template <class T> HashDelegate<T> hash() { return Hash<T>{}; }

} // namespace Quorvale::Operators
