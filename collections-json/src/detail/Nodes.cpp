#include "detail/Nodes.hpp"

namespace Quorvale::Json::detail {

NodeHolder copy_node(JsonNode* node)
{
    NodeHolder copy(json_node_alloc());
    assign_node(copy.get(), node);
    return copy;
}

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

} // namespace Quorvale::Json::detail
