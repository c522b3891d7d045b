#pragma once
// Where an element hands its value when it is asked for it as a type. The caller knows
// the requested C++ type; the element knows what it holds; this is where the two meet.

#include <memory>
#include <typeinfo>

#include "Object.hpp"
#include "Type.hpp"

namespace Quorvale {

class ElementTarget {
public:
    virtual ~ElementTarget() = default;

    // The type the value is asked for as.
    virtual const Type& requested() const = 0;

    // Stores "nothing" of the requested type (a null object, T{} for a value).
    virtual void take_nothing() = 0;
    // Stores `object` as the requested class; false when it is not one. A null object
    // is stored as nothing.
    virtual bool take_object(const std::shared_ptr<Object>& object) = 0;
    // Stores a copy of the value of C++ type `type` at `value`; false when the requested
    // type is not that type.
    virtual bool take_value(const std::type_info& type, const void* value) = 0;

protected:
    ElementTarget() = default;
    ElementTarget(const ElementTarget&) = default;
    ElementTarget& operator=(const ElementTarget&) = default;
};

} // namespace Quorvale
