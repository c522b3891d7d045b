#pragma once
// How one named property of an object of T is read into, and written from, a property
// collection. The builders fill the fields; a property mapper runs them.

#include <memory>
#include <string>

#include "../Element.hpp"
#include "../Object.hpp"
#include "../Type.hpp"
#include "Delegates.hpp"

namespace Quorvale::Mapping {

template <class T> class PropertyMapping : public virtual Object {
public:
    QUORVALE_TYPE("QuorvaleMappingPropertyMapping", Object)

    PropertyMapping() = default;

    // The property's key in the collection.
    std::string name;
    // Gives the property of an object as an element.
    PropertyGetter<T, std::shared_ptr<Element>> getter;
    // Writes an element into the property of an object.
    PropertySetter<T, std::shared_ptr<Element>> setter;
    // Optional: whether the property counts as null (map_from then writes a null element).
    PropertyPredicate<T> null_check;
    // Optional: whether the property counts as undefined (map_from then writes nothing).
    PropertyPredicate<T> undefined_check;
    // Optional: what map_into does for a null element instead of failing.
    PropertyDefaultSetter<T> null_setter;
    // Optional: what map_into does for a missing key instead of failing.
    PropertyDefaultSetter<T> undefined_setter;
};

} // namespace Quorvale::Mapping
