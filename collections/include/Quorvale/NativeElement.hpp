#pragma once
// An element holding its own copy of a value of a declared type. The declared type, not
// the run-time class of a held object, decides every conversion: no numeric widening, no
// text conversion; an object converts to its declared class, its bases and interfaces,
// and a sequence also to Elements.

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "Element.hpp"
#include "detail/Dependent.hpp"
#include "detail/ElementTraits.hpp"

namespace Quorvale {

namespace detail {

// Whether T is a pointer to a sequence class (Enumerable or a class derived from one).
template <class T> constexpr bool holds_sequence()
{
    if constexpr (is_shared_ptr_v<T>) {
        using Class = std::remove_cv_t<pointee_t<T>>;
        if constexpr (requires { typename Class::element_type; })
            return std::is_base_of_v<Enumerable<typename Class::element_type>, Class>;
    }
    return false;
}

} // namespace detail

template <class T> class NativeElement : public Element {
public:
    QUORVALE_TYPE("QuorvaleNativeElement", Element)

    explicit NativeElement(T value) : value_(std::move(value)) {}

    const Type* type() override { return &type_of<T>(); }
    bool is_null() override { return false; }

    bool assignable_to_type(const Type& requested) override
    {
        if constexpr (detail::holds_sequence<T>()) {
            if (requested == type_of<SequenceElements>())
                return true;
        }
        return is_type(requested);
    }

protected:
    bool try_get_into(ElementTarget& target) override
    {
        if constexpr (detail::holds_sequence<T>()) {
            // A held sequence asked for as Elements is read into a new element series on
            // every call.
            if (target.requested() == type_of<SequenceElements>()) {
                if (!value_) {
                    target.take_nothing();
                    return true;
                }
                return target.take_object(value_->to_elements());
            }
        }
        if (!assignable_to_type(target.requested()))
            return false;
        if constexpr (detail::is_shared_ptr_v<T>) {
            if (!value_) {
                target.take_nothing();
                return true;
            }
        }
        if constexpr (detail::object_implements_v<T, Object>)
            return target.take_object(value_);
        else
            return target.take_value(typeid(T), &value_);
    }

private:
    // Elements is complete only where an element is instantiated.
    using SequenceElements = detail::dependent_t<T, Elements>;

    T value_;
};

} // namespace Quorvale
