#pragma once
// The callables of a property mapping. The object of T is lent to each for the call.

#include <functional>
#include <memory>

namespace Quorvale::Mapping {

// Creates the new, empty object that materialise fills.
template <class T> using ObjectConstructor = std::function<std::shared_ptr<T>()>;
// Reads a property of an object; may throw.
template <class T, class TValue> using PropertyGetter = std::function<TValue(T& object)>;
// Writes a property of an object; the value is lent for the call; may throw.
template <class T, class TValue> using PropertySetter = std::function<void(T& object, const TValue& value)>;
// Whether an object's property counts as null, or as undefined.
template <class T> using PropertyPredicate = std::function<bool(T& object)>;
// Writes a fixed value into an object's property.
template <class T> using PropertyDefaultSetter = std::function<void(T& object)>;

} // namespace Quorvale::Mapping
