#pragma once
// Elements of the collections library to json-glib nodes.

#include <memory>
#include <string>

#include <Quorvale/Quorvale.hpp>

#include "Quorvale/Json/JsonGlibTypes.hpp"

namespace Quorvale::Json::detail {

// The JSON form of `element` (JsonElement::from_element): a JSON element's own node
// copied, else a conversion; ElementError when it has none, for a text or member name
// holding a zero byte, and for properties and sequences nested deeper than max_nesting.
// What arrays and objects store.
NodeHolder node_from_element(Element& element);
// A new object node of the pairs, each value converted.
NodeHolder node_from_properties(Properties& properties);
// A new array node of the elements, each converted.
NodeHolder node_from_elements(Enumerable<std::shared_ptr<Element>>& elements);
// ElementError for a member name that json-glib would cut short at a zero byte.
void check_member_name(const std::string& name);

} // namespace Quorvale::Json::detail
