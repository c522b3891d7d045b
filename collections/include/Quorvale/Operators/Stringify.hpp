/*
 * Stringify chooses one formatting route per element type at compile time, and stringify() wraps
 * it as a StringifyDelegate. Text is returned as it is, and each listed numeric and character type
 * has its own out-of-line formatter. Objects use Stringifyable, and binary data prints its hex
 * form after a 0x prefix. Any other shared pointer, word-sized value or plain value is shown
 * through format_word as its type name and a word.
 */
#pragma once
// The default text form of an element type.

#include <cstdint>
#include <string>
#include <type_traits>

#include "../Delegates.hpp"
#include "../Forward.hpp"
#include "../Log.hpp"
#include "../Stringifyable.hpp"
#include "../Type.hpp"
#include "../detail/ElementTraits.hpp"

namespace Quorvale::Operators {

namespace detail {
std::string format_int(int value);
std::string format_char(signed char value);
std::string format_uchar(unsigned char value);
std::string format_uint(unsigned value);
std::string format_int64(int64_t value);
std::string format_uint64(uint64_t value);
std::string format_double(double value);
std::string format_float(float value);
// "[<type name> at 0x<low 32 bits of the word, lower-case hex>]"
std::string format_word(const Type& type, std::uintptr_t word);
} // namespace detail

template <class T> struct Stringify {
    std::string operator()(const T& item) const
    {
        namespace core = Quorvale::detail;
        if constexpr (std::is_same_v<T, std::string>) {
            return item;
        } else if constexpr (std::is_same_v<T, int>) {
            return detail::format_int(item);
        } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, signed char>) {
            return detail::format_char(static_cast<signed char>(item));
        } else if constexpr (std::is_same_v<T, unsigned char>) {
            return detail::format_uchar(item);
        } else if constexpr (std::is_same_v<T, unsigned>) {
            return detail::format_uint(item);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == 8) {
            return detail::format_int64(item);
        } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T> && sizeof(T) == 8) {
            return detail::format_uint64(item);
        } else if constexpr (std::is_same_v<T, double>) {
            return detail::format_double(item);
        } else if constexpr (std::is_same_v<T, float>) {
            return detail::format_float(item);
        } else if constexpr (core::object_implements_v<T, Stringifyable>) {
            // A null object reports the failed precondition and gives the empty string.
            if (!item) {
                core::precondition_failed("Quorvale::Stringifyable::to_string", "self != NULL");
                return {};
            }
            return static_cast<Stringifyable&>(*item).to_string();
        } else if constexpr (core::is_shared_ptr_v<T> && std::is_convertible_v<core::pointee_t<T>*, const BinaryData*>) {
            // A pointer conversion, not std::is_base_of: BinaryData is still incomplete
            // where element types that cannot derive from it are first printed.
            if (!item) {
                core::precondition_failed("Quorvale::BinaryData::to_hex", "self != NULL");
                return {};
            }
            return "0x" + item->to_hex();
        } else if constexpr (core::is_shared_ptr_v<T>) {
            return detail::format_word(type_of<T>(), reinterpret_cast<std::uintptr_t>(item.get()));
        } else if constexpr (core::is_word_value_v<T>) {
            return detail::format_word(type_of<T>(), core::element_word(item));
        } else {
            // For any other type, the word shown is the address of `item`, the argument as it was
            // passed to this call.
            return detail::format_word(type_of<T>(), reinterpret_cast<std::uintptr_t>(&item));
        }
    }
};

template <class T> StringifyDelegate<T> stringify() { return Stringify<T>{}; }

} // namespace Quorvale::Operators
