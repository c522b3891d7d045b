#pragma once
// A sequence of JSON elements with typed views of its items. JsonArray and
// JsonlInputStream implement it; any other sequence of JSON elements gets it through
// promote_to<JsonElements>(), since the library registers its view while it loads.
// The type-keeping operators (where, take, concat, …) give JsonElements again.
//
// The views are lazy: each reads the receiver afresh on every traversal and holds it
// while it lives.

#include <memory>
#include <string>
#include <utility>

#include <Quorvale/Quorvale.hpp>
#include <Quorvale/detail/ElementConversions.hpp>

#include "Forward.hpp"
#include "JsonElement.hpp"
#include "Log.hpp"

namespace Quorvale::Json {

class JsonElements : public virtual Enumerable<JsonElementPtr>, public Sticky<JsonElements, JsonElementPtr> {
public:
    // Defined in the library, so a program that promotes to JsonElements links it, and
    // loading it registers the view.
    static const Type& static_type();
    const Type& get_type() const override;
    QUORVALE_STICKY_OPERATIONS(JsonElements, JsonElementPtr)

    // Each item's array, shared with the item. ElementError INVALID_CONVERSION, naming the
    // item, for an item that is not an array.
    std::shared_ptr<Enumerable<std::shared_ptr<JsonArray>>> as_arrays();
    // Each item's boolean, as json-glib reads it.
    std::shared_ptr<Enumerable<bool>> as_bools();
    // Each item's number, as json-glib reads it, as a numeric view.
    std::shared_ptr<Doubles> as_doubles();
    std::shared_ptr<Signed64BitIntegers> as_integers();
    // Each item's text, as json-glib reads it ("" for items that hold no text).
    std::shared_ptr<Enumerable<std::string>> as_strings();
    // Each item's object, shared with the item. ElementError INVALID_CONVERSION, naming
    // the item, for an item that is not an object.
    std::shared_ptr<Enumerable<std::shared_ptr<JsonObject>>> as_objects();
    // as_objects() presented as property groups, to be mapped to objects.
    std::shared_ptr<PropertyGroups> as_property_groups();
    // A new array holding copies of the items (arrays and objects in them shared), read now.
    std::shared_ptr<JsonArray> to_json_array();

    // Lazily, the value of each item that converts to T, as T; the others are left out.
    template <class T> std::shared_ptr<Enumerable<T>> elements_as()
    {
        return Quorvale::detail::convertible_elements_as<T>(*this, "Quorvale::Json::JsonElements::elements_as");
    }

    // Lazily, every item as T; an item that does not convert ends the process when it is
    // reached.
    template <class T> std::shared_ptr<Enumerable<T>> assert_elements_as()
    {
        return Quorvale::detail::asserted_elements_as<T>(*this, "Quorvale::Json::JsonElements::assert_elements_as");
    }

    // `enumerable` as JsonElements: itself when it is one, else the registered view over it.
    std::shared_ptr<JsonElements> adhere(std::shared_ptr<Enumerable<JsonElementPtr>> enumerable) override;

protected:
    JsonElements() = default;
};

} // namespace Quorvale::Json
