#pragma once
// A dynamically typed value: it knows the run-time type of what it holds and hands the
// value out as a requested type when that type fits. Properties, cached values and the
// items of element sequences are elements.

#include <memory>
#include <optional>
#include <string>

#include "ElementTarget.hpp"
#include "Errors.hpp"
#include "Object.hpp"
#include "Type.hpp"
#include "detail/TypedElementTarget.hpp"

namespace Quorvale {

namespace detail {
// Ends the process after assert_as<requested> failed on an element of class `element`.
[[noreturn]] void element_assert_failed(const Type& element, const Type& requested);
} // namespace detail

class Element : public virtual Object {
public:
    QUORVALE_TYPE("QuorvaleElement", Object)

    // Whether the held value can be handed out as `type`.
    virtual bool assignable_to_type(const Type& type) = 0;
    // The type of the held value; null when the element has none.
    virtual const Type* type() = 0;
    // Whether the element is the absent value.
    virtual bool is_null() = 0;

    // Whether the element's type is `type` or derives from it; false without a type.
    virtual bool is_type(const Type& type);
    // The name of the element's type.
    virtual std::string type_name();
    // "Element[<type name>]".
    virtual std::string to_string();

    template <class T> bool assignable_to() { return assignable_to_type(type_of<T>()); }
    template <class T> bool is() { return is_type(type_of<T>()); }

    // The value as T, or nothing when it does not convert.
    template <class T> std::optional<T> try_get_as()
    {
        detail::TypedElementTarget<T> target;
        if (!try_get_into(target) || !target.result)
            return std::nullopt;
        return std::move(target.result);
    }

    // The value as T; throws ElementError INVALID_CONVERSION when it does not convert.
    template <class T> T as()
    {
        if (auto value = try_get_as<T>())
            return std::move(*value);
        throw ElementError(ElementError::Code::INVALID_CONVERSION,
                           "Could not convert from " + type_name() + " to " + type_of<T>().name() + ".");
    }

    // The value as T, or T{} when it does not convert.
    template <class T> T as_or_default() { return try_get_as<T>().value_or(T{}); }

    // The value as T; ends the process when it does not convert.
    template <class T> T assert_as()
    {
        if (auto value = try_get_as<T>())
            return std::move(*value);
        detail::element_assert_failed(get_type(), type_of<T>());
    }

protected:
    Element() = default;

    // Hands the value to `target` as its requested type; false when it does not fit.
    // Implementations decide by the declared type of what they hold.
    virtual bool try_get_into(ElementTarget& target) = 0;
};

} // namespace Quorvale
