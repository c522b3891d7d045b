#include "detail/ElementToNode.hpp"

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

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

using Pair = std::shared_ptr<KeyValuePair<std::string, std::shared_ptr<Element>>>;

// Converts a tree of elements with a stack of its own, so that a deep tree needs no more
// of the thread's stack than a flat one; the nesting limit also ends a sequence or
// property collection that holds itself.
class Converter {
public:
    NodeHolder element(Element& element)
    {
        NodeHolder node = begin(element);
        return node ? std::move(node) : run();
    }

    NodeHolder properties(Properties& properties)
    {
        open_object(properties, nullptr);
        return run();
    }

    NodeHolder elements(Enumerable<std::shared_ptr<Element>>& elements)
    {
        open_array(elements, nullptr);
        return run();
    }

private:
    // An object or array being filled from the rest of its properties or sequence.
    struct Filling {
        ObjectHolder object;
        ArrayHolder array;
        std::unique_ptr<Tracker<Pair>> pairs;
        std::unique_ptr<Tracker<std::shared_ptr<Element>>> items;
        // What the trackers read, kept alive when it was made for the conversion.
        std::shared_ptr<void> source;
        // The name of the member being converted.
        std::string name;
    };

    NodeHolder run()
    {
        for (;;) {
            NodeHolder child;
            Filling& top = open_.back();
            if (top.pairs && top.pairs->has_next()) {
                const Pair pair = top.pairs->get_next();
                refuse_zero_byte(pair->get_key(), "The member name");
                top.name = pair->get_key();
                child = pair->get_value() ? begin(*pair->get_value()) : null_node();
            } else if (top.items && top.items->has_next()) {
                const std::shared_ptr<Element> item = top.items->get_next();
                child = item ? begin(*item) : null_node();
            } else {
                child = close(std::move(top));
                open_.pop_back();
                if (open_.empty())
                    return child;
            }
            // A member that opened a container of its own is added when it is closed.
            if (child)
                add(std::move(child));
        }
    }

    // The node of an element that holds no members; null after opening one that does.
    NodeHolder begin(Element& element)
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
            if (!properties)
                return null_node();
            open_object(*properties, properties);
            return nullptr;
        }
        if (element.assignable_to<std::shared_ptr<Elements>>()) {
            auto elements = element.as<std::shared_ptr<Elements>>();
            if (!elements)
                return null_node();
            open_array(*elements, elements);
            return nullptr;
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

    Filling& open(std::shared_ptr<void> source)
    {
        if (open_.size() >= max_nesting)
            throw ElementError(ElementError::Code::INVALID_CONVERSION,
                               "The element nests properties and sequences deeper than " +
                                   std::to_string(max_nesting) + " levels, more than a JSON value may.");
        open_.emplace_back();
        open_.back().source = std::move(source);
        return open_.back();
    }

    void open_object(Properties& properties, std::shared_ptr<void> source)
    {
        Filling& filling = open(std::move(source));
        filling.object.reset(json_object_new());
        filling.pairs = properties.get_tracker();
    }

    void open_array(Enumerable<std::shared_ptr<Element>>& elements, std::shared_ptr<void> source)
    {
        Filling& filling = open(std::move(source));
        filling.array.reset(json_array_new());
        filling.items = elements.get_tracker();
    }

    static NodeHolder close(Filling filling)
    {
        NodeHolder node(json_node_alloc());
        if (filling.object)
            json_node_init_object(node.get(), filling.object.get());
        else
            json_node_init_array(node.get(), filling.array.get());
        return node;
    }

    void add(NodeHolder child)
    {
        Filling& top = open_.back();
        if (top.object)
            json_object_set_member(top.object.get(), top.name.c_str(), child.release());
        else
            json_array_add_element(top.array.get(), child.release());
    }

    std::vector<Filling> open_;
};

} // namespace

NodeHolder node_from_element(Element& element) { return Converter().element(element); }

NodeHolder node_from_properties(Properties& properties) { return Converter().properties(properties); }

NodeHolder node_from_elements(Enumerable<std::shared_ptr<Element>>& elements) { return Converter().elements(elements); }

void check_member_name(const std::string& name) { refuse_zero_byte(name, "The member name"); }

} // namespace Quorvale::Json::detail
