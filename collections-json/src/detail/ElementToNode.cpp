#include "detail/ElementToNode.hpp"

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>

#include "Quorvale/Json/JsonElement.hpp"
#include "detail/Access.hpp"
#include "detail/DateTimes.hpp"
#include "detail/Nesting.hpp"
#include "detail/Nodes.hpp"
#include "detail/Quoting.hpp"

namespace Quorvale::Json::detail {

namespace {

NodeHolder null_node() { return NodeHolder(json_node_init_null(json_node_alloc())); }

// json-glib keeps texts and member names as C strings: a zero byte would cut them short.
void refuse_zero_byte(const std::string& text, const char* what)
{
    if (text.find('\0') != std::string::npos)
        throw ElementError(ElementError::Code::INVALID_CONVERSION,
                           std::string(what) + " " + quoted(text) + " holds a zero byte, which a JSON value cannot keep.");
}

NodeHolder text_node(const std::string& text)
{
    refuse_zero_byte(text, "The text");
    return NodeHolder(json_node_init_string(json_node_alloc(), text.c_str()));
}

NodeHolder integer_node(int64_t value) { return NodeHolder(json_node_init_int(json_node_alloc(), value)); }

NodeHolder double_node(double value) { return NodeHolder(json_node_init_double(json_node_alloc(), value)); }

NodeHolder boolean_node(bool value) { return NodeHolder(json_node_init_boolean(json_node_alloc(), value)); }

// A JSON integer of the element's value of integer type I, when the element holds one.
template <class I> std::optional<NodeHolder> integer_of(Element& element, const Type& held)
{
    if (held != type_of<I>())
        return std::nullopt;
    const I value = element.as<I>();
    if constexpr (std::is_unsigned_v<I> && sizeof(I) == sizeof(int64_t)) {
        // A JSON integer is signed: a larger value would read back negative.
        if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            throw ElementError(ElementError::Code::INVALID_CONVERSION,
                               "The value " + std::to_string(value) + " of type " + held.name() +
                                   " is above the largest JSON integer, 9223372036854775807.");
    }
    return integer_node(static_cast<int64_t>(value));
}

// The JSON integer of the first of the types Is that the element holds, if any.
template <class... Is> std::optional<NodeHolder> integer_of_any(Element& element, const Type& held)
{
    std::optional<NodeHolder> node;
    ((node = integer_of<Is>(element, held)) || ...);
    return node;
}

// The value node of an element whose type has a JSON value form; nothing otherwise.
std::optional<NodeHolder> value_of(Element& element, const Type& held)
{
    if (held == type_of<std::chrono::system_clock::time_point>())
        return text_node(format_iso8601(element.as<std::chrono::system_clock::time_point>()));
    if (held == type_of<std::string>())
        return text_node(element.as<std::string>());
    if (held == type_of<bool>())
        return boolean_node(element.as<bool>());
    if (held == type_of<double>())
        return double_node(element.as<double>());
    if (held == type_of<float>())
        return double_node(element.as<float>());
    return integer_of_any<int64_t, unsigned char, signed char, uint32_t, int32_t, uint16_t, int16_t, uint64_t>(element,
                                                                                                          held);
}

NodeHolder object_node(Properties& properties, unsigned depth);
NodeHolder array_node(Enumerable<std::shared_ptr<Element>>& elements, unsigned depth);

// The JSON form of an element inside `depth` - 1 arrays and objects. The limit also ends a
// sequence or property collection that holds itself.
NodeHolder convert(Element& element, unsigned depth)
{
    if (auto* json = dynamic_cast<JsonElement*>(&element))
        return copy_node(JsonElementAccess::node(*json));
    if (element.is_null())
        return null_node();
    const Type* held = element.type();
    // Binary data is a sequence too, but its JSON form is its Base64 text, which reads back.
    if (held && held->is_a(type_of<BinaryData>())) {
        auto data = element.as<std::shared_ptr<BinaryData>>();
        return data ? text_node(data->to_base64()) : null_node();
    }
    if (element.assignable_to<std::shared_ptr<Properties>>()) {
        auto properties = element.as<std::shared_ptr<Properties>>();
        return properties ? object_node(*properties, depth) : null_node();
    }
    if (element.assignable_to<std::shared_ptr<Elements>>()) {
        auto elements = element.as<std::shared_ptr<Elements>>();
        return elements ? array_node(*elements, depth) : null_node();
    }
    if (held) {
        if (auto node = value_of(element, *held))
            return std::move(*node);
    }
    if (element.assignable_to<std::string>())
        return text_node(element.as<std::string>());
    if (element.assignable_to<bool>())
        return boolean_node(element.as<bool>());
    if (element.assignable_to<double>())
        return double_node(element.as<double>());
    if (element.assignable_to<int64_t>())
        return integer_node(element.as<int64_t>());
    throw ElementError(ElementError::Code::INVALID_CONVERSION,
                       "No way to convert element " + element.get_type().name() + " containing type " +
                           (held ? held->name() : std::string("null")) + " to a type suitable for a JsonElement.");
}

void refuse_depth(unsigned depth)
{
    if (depth > max_nesting)
        throw ElementError(ElementError::Code::INVALID_CONVERSION,
                           "The element nests properties and sequences deeper than " + std::to_string(max_nesting) +
                               " levels, more than a JSON value may.");
}

NodeHolder object_node(Properties& properties, unsigned depth)
{
    refuse_depth(depth);
    ObjectHolder object(json_object_new());
    properties.iterate([&](const std::shared_ptr<KeyValuePair<std::string, std::shared_ptr<Element>>>& pair) {
        const std::string& key = pair->get_key();
        refuse_zero_byte(key, "The member name");
        const auto& value = pair->get_value();
        json_object_set_member(object.get(), key.c_str(), (value ? convert(*value, depth + 1) : null_node()).release());
    });
    NodeHolder node(json_node_alloc());
    json_node_init_object(node.get(), object.get());
    return node;
}

NodeHolder array_node(Enumerable<std::shared_ptr<Element>>& elements, unsigned depth)
{
    refuse_depth(depth);
    ArrayHolder array(json_array_new());
    elements.iterate([&](const std::shared_ptr<Element>& element) {
        json_array_add_element(array.get(), (element ? convert(*element, depth + 1) : null_node()).release());
    });
    NodeHolder node(json_node_alloc());
    json_node_init_array(node.get(), array.get());
    return node;
}

} // namespace

NodeHolder node_from_element(Element& element) { return convert(element, 1); }

NodeHolder node_from_properties(Properties& properties) { return object_node(properties, 1); }

NodeHolder node_from_elements(Enumerable<std::shared_ptr<Element>>& elements) { return array_node(elements, 1); }

void check_member_name(const std::string& name) { refuse_zero_byte(name, "The member name"); }

} // namespace Quorvale::Json::detail
