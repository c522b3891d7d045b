/*
 * Walks a json-glib node tree before it is written and throws ElementError for anything that has
 * no JSON text: nesting past max_nesting, a double that is not finite, or text or a member name
 * that is not UTF-8. The walk keeps its own stack of containers. visit checks a node's value or
 * depth and queues containers, and the loop expands each queued container's children one level
 * deeper.
 */
#include "detail/NodeCheck.hpp"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <Quorvale/Errors.hpp>

#include "detail/Nesting.hpp"
#include "detail/Quoting.hpp"

namespace Quorvale::Json::detail {

namespace {

[[noreturn]] void refuse(const std::string& message)
{
    throw ElementError(ElementError::Code::INVALID_CONVERSION, message);
}

void check_text(const char* text, const char* what)
{
    // A length of -1 makes validation stop at the first zero byte.
    if (!g_utf8_validate(text, -1, nullptr))
        refuse(std::string(what) + " " + quoted(text) + " is not UTF-8, so it has no JSON form.");
}

void check_value(JsonNode* node)
{
    const GType held = json_node_get_value_type(node);
    if (held == G_TYPE_DOUBLE) {
        const double value = json_node_get_double(node);
        if (!std::isfinite(value))
            refuse(std::string("The number ") + (std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf") +
                   " has no JSON form.");
    } else if (held == G_TYPE_STRING) {
        check_text(json_node_get_string(node), "The text");
    }
}

} // namespace

void check_writable(JsonNode* root)
{
    struct Container {
        JsonNode* node;
        unsigned depth;
    };
    // Walked with a stack of its own: the point is not to recurse as json-glib does.
    std::vector<Container> pending;
    const auto visit = [&pending](JsonNode* node, unsigned depth) {
        switch (json_node_get_node_type(node)) {
        case JSON_NODE_ARRAY:
        case JSON_NODE_OBJECT:
            // The root is depth 1, so with max_nesting at 1000, 1000 nested containers pass and
            // the 1001st is refused.
            if (depth > max_nesting)
                refuse("The JSON value nests arrays and objects deeper than " + std::to_string(max_nesting) +
                       " levels.");
            pending.push_back({node, depth});
            return;
        case JSON_NODE_VALUE:
            check_value(node);
            return;
        case JSON_NODE_NULL:
            return;
        }
    };
    visit(root, 1);
    while (!pending.empty()) {
        // Containers come off the back, so the tree is walked depth first and sibling subtrees in
        // reverse order. When a tree has several faults, this order decides which one is reported.
        const Container container = pending.back();
        pending.pop_back();
        if (JSON_NODE_HOLDS_ARRAY(container.node)) {
            ::JsonArray* array = json_node_get_array(container.node);
            const guint length = json_array_get_length(array);
            for (guint index = 0; index < length; ++index)
                visit(json_array_get_element(array, index), container.depth + 1);
        } else {
            JsonObjectIter members;
            // Ordered iteration visits members in the order they were added to the object.
            json_object_iter_init_ordered(&members, json_node_get_object(container.node));
            const char* name = nullptr;
            JsonNode* member = nullptr;
            while (json_object_iter_next_ordered(&members, &name, &member)) {
                check_text(name, "The member name");
                visit(member, container.depth + 1);
            }
        }
    }
}

} // namespace Quorvale::Json::detail
