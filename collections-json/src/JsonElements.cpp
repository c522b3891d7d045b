/*
 * Typed views over a sequence of JSON elements, each made by select mapping every item to a value
 * of one kind. The array and object views throw an ElementError naming the item when it holds
 * something else. The boolean, number and string views give a default instead: false, zero or an
 * empty string. A null item logs a critical through node_of and maps to null or to that default.
 * adhere and as_property_groups reach other views through assert_promotion.
 */
#include "Quorvale/Json/JsonElements.hpp"

#include <string>

#include "Quorvale/Json/JsonArray.hpp"
#include "Quorvale/Json/JsonObject.hpp"
#include "detail/Access.hpp"

namespace Quorvale::Json {

namespace {

using detail::JsonElementAccess;

// The item's node, borrowed; null with a critical for a missing item.
JsonNode* node_of(const JsonElementPtr& item, const char* function)
{
    // The node belongs to the item and stays valid only while the item does.
    return detail::require(item != nullptr, function, "element != NULL") ? JsonElementAccess::node(*item) : nullptr;
}

// The refusal of an item that is not of the kind a view reads, shown by its text or, when
// it has none (a number that is not finite, say), by its type.
ElementError not_a(const JsonElementPtr& item, const char* kind)
{
    std::string shown;
    // stringify can refuse a value, yet the message must still name it, so that failure is caught
    // here.
    try {
        shown = item->stringify(false);
    } catch (const ElementError&) {
        JsonNode* node = JsonElementAccess::node(*item);
        // Value nodes are named by their GType, and other nodes by their json-glib kind name.
        shown = std::string("of type ") +
                (JSON_NODE_HOLDS_VALUE(node) ? g_type_name(json_node_get_value_type(node)) : json_node_type_name(node));
    }
    return ElementError(ElementError::Code::INVALID_CONVERSION, "The item " + shown + " is not a JSON " + kind + ".");
}

} // namespace

const Type& JsonElements::static_type()
{
    // A function-local static, built once on first use and shared by every call.
    static const Type type{"QuorvaleJsonJsonElements", Quorvale::detail::type_list<Enumerable<JsonElementPtr>>()};
    return type;
}

const Type& JsonElements::get_type() const { return static_type(); }

std::shared_ptr<Enumerable<std::shared_ptr<JsonArray>>> JsonElements::as_arrays()
{
    return select([](const JsonElementPtr& item) -> std::shared_ptr<JsonArray> {
        JsonNode* node = node_of(item, "Quorvale::Json::JsonElements::as_arrays");
        if (!node)
            return nullptr;
        // Any item that is not an array stops the mapping with the ElementError that not_a builds.
        if (!JSON_NODE_HOLDS_ARRAY(node))
            throw not_a(item, "array");
        return JsonArray::from_existing(json_node_get_array(node));
    });
}

std::shared_ptr<Enumerable<bool>> JsonElements::as_bools()
{
    return select([](const JsonElementPtr& item) -> bool {
        JsonNode* node = node_of(item, "Quorvale::Json::JsonElements::as_bools");
        // Anything but a value node, including a null item, maps to false.
        return node && JSON_NODE_HOLDS_VALUE(node) && json_node_get_boolean(node);
    });
}

std::shared_ptr<Doubles> JsonElements::as_doubles()
{
    return select([](const JsonElementPtr& item) -> double {
        JsonNode* node = node_of(item, "Quorvale::Json::JsonElements::as_doubles");
        return node && JSON_NODE_HOLDS_VALUE(node) ? json_node_get_double(node) : 0.0;
    })->assert_promotion<Doubles>();
}

std::shared_ptr<Signed64BitIntegers> JsonElements::as_integers()
{
    return select([](const JsonElementPtr& item) -> int64_t {
        JsonNode* node = node_of(item, "Quorvale::Json::JsonElements::as_integers");
        return node && JSON_NODE_HOLDS_VALUE(node) ? json_node_get_int(node) : 0;
    })->assert_promotion<Signed64BitIntegers>();
}

std::shared_ptr<Enumerable<std::string>> JsonElements::as_strings()
{
    return select([](const JsonElementPtr& item) -> std::string {
        JsonNode* node = node_of(item, "Quorvale::Json::JsonElements::as_strings");
        const char* text = node && JSON_NODE_HOLDS_VALUE(node) ? json_node_get_string(node) : nullptr;
        // A value with no string, such as a number, gives an empty string rather than a null
        // pointer.
        return text ? text : "";
    });
}

std::shared_ptr<Enumerable<std::shared_ptr<JsonObject>>> JsonElements::as_objects()
{
    return select([](const JsonElementPtr& item) -> std::shared_ptr<JsonObject> {
        JsonNode* node = node_of(item, "Quorvale::Json::JsonElements::as_objects");
        if (!node)
            return nullptr;
        if (!JSON_NODE_HOLDS_OBJECT(node))
            throw not_a(item, "object");
        return JsonObject::from_existing(json_node_get_object(node));
    });
}

std::shared_ptr<PropertyGroups> JsonElements::as_property_groups()
{
    // This goes through as_objects, so a non-object item throws here too.
    return as_objects()->cast<std::shared_ptr<Properties>>()->assert_promotion<PropertyGroups>();
}

std::shared_ptr<JsonArray> JsonElements::to_json_array()
{
    auto array = std::make_shared<JsonArray>();
    // Each item is added to a new array, and the source sequence is left as it is.
    array->add_all(as_enumerable());
    return array;
}

std::shared_ptr<JsonElements> JsonElements::adhere(std::shared_ptr<Enumerable<JsonElementPtr>> enumerable)
{
    if (!detail::require(enumerable != nullptr, "Quorvale::Json::JsonElements::adhere", "enumerable != NULL"))
        return nullptr;
    return enumerable->assert_promotion<JsonElements>();
}

} // namespace Quorvale::Json
