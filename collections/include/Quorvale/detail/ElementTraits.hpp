#pragma once
// What the default operators need to know of an element type.

#include <memory>
#include <string>
#include <type_traits>

namespace Quorvale::detail {

template <class T> struct SharedPointee {
    using type = void;
    static constexpr bool value = false;
};
template <class T> struct SharedPointee<std::shared_ptr<T>> {
    using type = T;
    static constexpr bool value = true;
};

template <class T> inline constexpr bool is_shared_ptr_v = SharedPointee<T>::value;
template <class T> using pointee_t = typename SharedPointee<T>::type;

template <class T, class = void> struct IsComplete : std::false_type {};
template <class T> struct IsComplete<T, std::void_t<decltype(sizeof(T))>> : std::true_type {};

// An object element whose class derives from I (shared_ptr<X> with X : I). A pointer to
// an opaque C structure (json-glib's nodes) is none, without asking about its bases.
template <class T, class I>
inline constexpr bool object_implements_v =
    std::conjunction_v<SharedPointee<T>, IsComplete<std::remove_cv_t<pointee_t<T>>>,
                       std::is_base_of<I, std::remove_cv_t<pointee_t<T>>>>;

// Values that travel inside the element word: integers, booleans, characters, enumerations.
template <class T>
inline constexpr bool is_word_value_v = std::is_integral_v<T> || std::is_enum_v<T>;

// The element word of a value that travels inside it, sign- or zero-extended.
template <class T> std::uintptr_t element_word(const T& value)
{
    if constexpr (std::is_enum_v<T>)
        return element_word(static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (std::is_signed_v<T>)
        return static_cast<std::uintptr_t>(static_cast<std::intptr_t>(value));
    else
        return static_cast<std::uintptr_t>(value);
}

} // namespace Quorvale::detail
