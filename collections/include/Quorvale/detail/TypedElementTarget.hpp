/*
 * Takes a value in whatever form an element offers and stores it in result when it fits T. Each
 * take_ method answers whether it accepted. Objects are taken when T can hold an Object and the
 * dynamic cast to its pointee succeeds. Values are taken when their type is T exactly, or an
 * integer alias of it.
 */
#pragma once
// The element target of one C++ type, holding what it was given.

#include <optional>
#include <type_traits>
#include <typeinfo>

#include "../ElementTarget.hpp"
#include "ElementTraits.hpp"

namespace Quorvale::detail {

template <class T> class TypedElementTarget final : public ElementTarget {
public:
    const Type& requested() const override { return type_of<T>(); }

    void take_nothing() override
    {
        // When T has no default constructor, nothing is stored and result stays empty.
        if constexpr (std::is_default_constructible_v<T>)
            result.emplace();
    }

    bool take_object(const std::shared_ptr<Object>& object) override
    {
        if constexpr (object_implements_v<T, Object>) {
            auto cast = std::dynamic_pointer_cast<pointee_t<T>>(object);
            // A null object is still taken, as an empty pointer; only a non-null object of another
            // class is refused.
            if (object && !cast)
                return false;
            result.emplace(std::move(cast));
            return true;
        } else {
            return false;
        }
    }

    bool take_value(const std::type_info& type, const void* value) override
    {
        if (type == typeid(T)) {
            result.emplace(*static_cast<const T*>(value));
            return true;
        }
        if constexpr (std::is_integral_v<T>)
            return take_alias<char, signed char, long, long long, unsigned long, unsigned long long>(type, value);
        return false;
    }

    std::optional<T> result;

private:
    // Integer types that share a run-time type (long and long long are both gint64)
    // are one type to conversions.
    template <class... Aliases> bool take_alias(const std::type_info& type, const void* value)
    {
        // The fold stops at the first alias that takes the value; when none does, result is
        // untouched and false is returned.
        return (take_if_alias<Aliases>(type, value) || ...);
    }

    template <class A> bool take_if_alias(const std::type_info& type, const void* value)
    {
        // The C++ type must match exactly and map to the same run-time type as T; e.g. for T =
        // long long, a long is taken only where type_of gives both one type.
        if (type != typeid(A) || type_of<A>() != type_of<T>())
            return false;
        result.emplace(static_cast<T>(*static_cast<const A*>(value)));
        return true;
    }
};

} // namespace Quorvale::detail
