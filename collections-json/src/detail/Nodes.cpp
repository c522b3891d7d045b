#include "detail/Nodes.hpp"

#include <vector>

namespace Quorvale::Json::detail {

namespace {

// Makes the fresh node `target` hold what `source` holds. (json-glib re-initialises a node
// that held something else without forgetting its old value, so only fresh nodes qualify.)
void assign_node(JsonNode* target, JsonNode* source)
{
    switch (json_node_get_node_type(source)) {
    case JSON_NODE_OBJECT:
        json_node_init_object(target, json_node_get_object(source));
        return;
    case JSON_NODE_ARRAY:
        json_node_init_array(target, json_node_get_array(source));
        return;
    case JSON_NODE_NULL:
        json_node_init_null(target);
        return;
    case JSON_NODE_VALUE:
        break;
    }
    const GType held = json_node_get_value_type(source);
    if (held == G_TYPE_INT64)
        json_node_init_int(target, json_node_get_int(source));
    else if (held == G_TYPE_DOUBLE)
        json_node_init_double(target, json_node_get_double(source));
    else if (held == G_TYPE_BOOLEAN)
        json_node_init_boolean(target, json_node_get_boolean(source));
    else
        json_node_init_string(target, json_node_get_string(source));
}

} // namespace

NodeHolder copy_node(JsonNode* node)
{
    NodeHolder copy(json_node_alloc());
    assign_node(copy.get(), node);
    return copy;
}

void replace_element(::JsonArray* array, uint32_t index, NodeHolder node)
{
    // json-glib cannot set an element: the ones after it are taken out, kept alive by a
    // reference of ours, and put back after the new one.
    const uint32_t length = json_array_get_length(array);
    std::vector<NodeHolder> following;
    for (uint32_t position = index + 1; position < length; ++position)
        following.emplace_back(json_node_ref(json_array_get_element(array, position)));
    for (uint32_t position = length; position > index; --position)
        json_array_remove_element(array, position - 1);
    json_array_add_element(array, node.release());
    for (auto& kept : following)
        json_array_add_element(array, kept.release());
}

} // namespace Quorvale::Json::detail
