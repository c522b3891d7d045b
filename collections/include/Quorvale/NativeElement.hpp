#pragma once
// An element holding its own copy of a value of a declared type. The declared type, not
// the run-time class of a held object, decides every conversion: no numeric widening, no
// text conversion; an object converts to its declared class, its bases and interfaces.

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "Element.hpp"
#include "detail/ElementTraits.hpp"

namespace Quorvale {

template <class T> class NativeElement : public Element {
public:
    QUORVALE_TYPE("QuorvaleNativeElement", Element)

    explicit NativeElement(T value) : value_(std::move(value)) {}

    const Type* type() override { return &type_of<T>(); }
    bool is_null() override { return false; }
    bool assignable_to_type(const Type& requested) override { return is_type(requested); }

protected:
    bool try_get_into(ElementTarget& target) override
    {
        if (!assignable_to_type(target.requested()))
            return false;
        if constexpr (detail::object_implements_v<T, Object>) {
            if (!value_) {
                target.take_nothing();
                return true;
            }
            return target.take_object(value_);
        } else if constexpr (detail::is_shared_ptr_v<T>) {
            if (!value_) {
                target.take_nothing();
                return true;
            }
            return target.take_value(typeid(T), &value_);
        } else {
            return target.take_value(typeid(T), &value_);
        }
    }

private:
    T value_;
};

} // namespace Quorvale
