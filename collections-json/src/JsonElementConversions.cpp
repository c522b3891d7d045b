// What a JSON element converts to: assignability and conversion share one decision per
// node kind, so an element is assignable to exactly the types it converts to.

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "Quorvale/Json/JsonArray.hpp"
#include "Quorvale/Json/JsonElement.hpp"
#include "Quorvale/Json/JsonObject.hpp"
#include "detail/DateTimes.hpp"
#include "detail/Nodes.hpp"

namespace Quorvale::Json {

namespace {

using TimePoint = std::chrono::system_clock::time_point;

// The descriptors compared on every conversion, looked up once.
struct Types {
    const Type& node = type_of<JsonNode>();
    const Type& glib_array = type_of<::JsonArray>();
    const Type& glib_object = type_of<::JsonObject>();
    const Type& elements = type_of<Elements>();
    const Type& array = type_of<JsonArray>();
    const Type& object = type_of<JsonObject>();
    const Type& binary = type_of<BinaryData>();
    const Type& time = type_of<TimePoint>();
    const Type& text = type_of<std::string>();
    const Type& boolean = type_of<bool>();
    const Type& real = type_of<double>();
    const Type& single = type_of<float>();
    const Type& u8 = type_of<unsigned char>();
    const Type& i8 = type_of<signed char>();
    const Type& u16 = type_of<uint16_t>();
    const Type& i16 = type_of<int16_t>();
    const Type& u32 = type_of<uint32_t>();
    const Type& i32 = type_of<int32_t>();
    const Type& u64 = type_of<uint64_t>();
    const Type& i64 = type_of<int64_t>();
};

const Types& types()
{
    static const Types instance;
    return instance;
}

// Hands the value that `make` gives to `target`; without a target only answers that the
// conversion applies, making nothing.
template <class Make> bool give(ElementTarget* target, Make&& make)
{
    if (!target)
        return true;
    auto value = make();
    return target->take_value(typeid(value), &value);
}

// As give, for an object of the system.
template <class Make> bool give_object(ElementTarget* target, Make&& make)
{
    return !target || target->take_object(make());
}

// The integer a number node holds: a double is truncated as json-glib reads it, when it
// lies within the 64-bit range.
std::optional<int64_t> integer_value(JsonNode* node)
{
    if (json_node_get_value_type(node) == G_TYPE_INT64)
        return json_node_get_int(node);
    const double value = json_node_get_double(node);
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        return std::nullopt;
    return json_node_get_int(node);
}

// The integer as I when I's range holds it; a value out of range converts to nothing.
template <class I> bool give_integer(ElementTarget* target, std::optional<int64_t> value)
{
    if (!value)
        return false;
    if constexpr (std::is_unsigned_v<I>) {
        if (*value < 0 || static_cast<uint64_t>(*value) > std::numeric_limits<I>::max())
            return false;
    } else if (*value < std::numeric_limits<I>::min() || *value > std::numeric_limits<I>::max()) {
        return false;
    }
    return give(target, [&] { return static_cast<I>(*value); });
}

bool number_to(JsonNode* node, const Type& requested, ElementTarget* target)
{
    const auto& t = types();
    if (requested == t.real)
        return give(target, [&] { return json_node_get_double(node); });
    if (requested == t.single)
        return give(target, [&] { return static_cast<float>(json_node_get_double(node)); });
    if (requested == t.text) {
        if (json_node_get_value_type(node) == G_TYPE_DOUBLE) {
            // Enough digits to read back the same double, with '.' as the decimal point.
            return give(target, [&] {
                char buffer[G_ASCII_DTOSTR_BUF_SIZE];
                return std::string(g_ascii_dtostr(buffer, sizeof buffer, json_node_get_double(node)));
            });
        }
        return give(target, [&] { return std::to_string(json_node_get_int(node)); });
    }
    if (requested == t.u8)
        return give_integer<unsigned char>(target, integer_value(node));
    if (requested == t.i8)
        return give_integer<signed char>(target, integer_value(node));
    if (requested == t.u16)
        return give_integer<uint16_t>(target, integer_value(node));
    if (requested == t.i16)
        return give_integer<int16_t>(target, integer_value(node));
    if (requested == t.u32)
        return give_integer<uint32_t>(target, integer_value(node));
    if (requested == t.i32)
        return give_integer<int32_t>(target, integer_value(node));
    if (requested == t.u64)
        return give_integer<uint64_t>(target, integer_value(node));
    if (requested == t.i64)
        return give_integer<int64_t>(target, integer_value(node));
    return false;
}

bool text_to(JsonNode* node, const Type& requested, ElementTarget* target)
{
    const auto& t = types();
    const char* text = json_node_get_string(node);
    if (requested == t.text)
        return give(target, [&] { return std::string(text); });
    if (requested == t.binary)
        return give_object(target, [&] { return wrap_base64_string(text); });
    if (requested == t.time) {
        auto time = detail::parse_iso8601(text);
        return time && give(target, [&] { return *time; });
    }
    return false;
}

bool value_to(JsonNode* node, const Type& requested, ElementTarget* target)
{
    const GType held = json_node_get_value_type(node);
    if (held == G_TYPE_INT64 || held == G_TYPE_DOUBLE)
        return number_to(node, requested, target);
    if (held == G_TYPE_STRING)
        return text_to(node, requested, target);
    if (held == G_TYPE_BOOLEAN)
        return requested == types().boolean && give(target, [&] { return static_cast<bool>(json_node_get_boolean(node)); });
    return false;
}

bool array_to(JsonNode* node, const Type& requested, ElementTarget* target)
{
    const auto& t = types();
    ::JsonArray* array = json_node_get_array(node);
    if (requested == t.glib_array)
        return give(target, [&] { return std::shared_ptr<::JsonArray>(json_array_ref(array), detail::ArrayUnref{}); });
    // Elements is a sequence of the collections library's elements: a view over the array.
    if (requested == t.elements)
        return give_object(target, [&] {
            return std::make_shared<ElementsView>(JsonArray::from_existing(array)->cast<std::shared_ptr<Element>>());
        });
    return t.array.is_a(requested) && give_object(target, [&] { return JsonArray::from_existing(array); });
}

bool object_to(JsonNode* node, const Type& requested, ElementTarget* target)
{
    const auto& t = types();
    ::JsonObject* object = json_node_get_object(node);
    if (requested == t.glib_object)
        return give(target, [&] { return std::shared_ptr<::JsonObject>(json_object_ref(object), detail::ObjectUnref{}); });
    return t.object.is_a(requested) && give_object(target, [&] { return JsonObject::from_existing(object); });
}

// Whether `node` converts to `requested`; with a target, also hands the value to it.
bool node_to(JsonNode* node, const Type& requested, ElementTarget* target)
{
    if (requested == types().node)
        return give(target, [&] { return std::shared_ptr<JsonNode>(detail::copy_node(node).release(), detail::NodeUnref{}); });
    switch (json_node_get_node_type(node)) {
    case JSON_NODE_NULL:
        if (target)
            target->take_nothing();
        return true;
    case JSON_NODE_ARRAY:
        return array_to(node, requested, target);
    case JSON_NODE_OBJECT:
        return object_to(node, requested, target);
    case JSON_NODE_VALUE:
        return value_to(node, requested, target);
    }
    return false;
}

} // namespace

bool JsonElement::assignable_to_type(const Type& type) { return node_to(node_.get(), type, nullptr); }

const Type* JsonElement::type() { return &types().node; }

bool JsonElement::is_null() { return JSON_NODE_HOLDS_NULL(node_.get()); }

bool JsonElement::try_get_into(ElementTarget& target) { return node_to(node_.get(), target.requested(), &target); }

} // namespace Quorvale::Json
