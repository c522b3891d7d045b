#pragma once
// Copies of json-glib nodes.

#include <cstdint>

#include "Quorvale/Json/JsonGlibTypes.hpp"

namespace Quorvale::Json::detail {

// A new node of the same value: arrays and objects shared, a value of its own. (json-glib's
// own copy shares the value too, so a change made through one node would show in the other.)
NodeHolder copy_node(JsonNode* node);

// Replaces the node at `index` (below the length) with `node`, keeping the others in place.
void replace_element(::JsonArray* array, uint32_t index, NodeHolder node);

} // namespace Quorvale::Json::detail
