#pragma once
// Copies of json-glib nodes.

#include "Quorvale/Json/JsonGlibTypes.hpp"

namespace Quorvale::Json::detail {

// A new node of the same value: arrays and objects shared, a value of its own. (json-glib's
// own copy shares the value too, so a change made through one node would show in the other.)
NodeHolder copy_node(JsonNode* node);

// Makes `target` hold what `source` holds, as copy_node would, keeping `target` itself.
void assign_node(JsonNode* target, JsonNode* source);

} // namespace Quorvale::Json::detail
