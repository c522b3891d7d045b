#pragma once
// One JSON value as a dynamic element. It holds a json-glib node and answers the element
// questions (is it null, can it become T, give it as T) by the node's kind; any element
// of the collections library can be turned into one.
//
// Conversions out (as<T>, try_get_as<T>): a null node gives nothing for every T; an
// array gives a JsonArray (any of its interfaces, or an Elements view over it); an
// object gives a JsonObject (Properties and its other interfaces); an integer or a double
// gives any integer type whose range holds it, double, float or its text; a text gives
// std::string, BinaryData (read as Base64) or a point in time (read as ISO 8601); a
// boolean gives bool. Every node also gives std::shared_ptr<JsonNode>, a copy.

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <string>

#include <Quorvale/Quorvale.hpp>

#include "Forward.hpp"
#include "JsonGlibTypes.hpp"

namespace Quorvale::Json {

namespace detail {
struct JsonElementAccess;
} // namespace detail

// Completion of from_stream_async: hand the result to from_stream_finish.
using AsyncReadyCallback = std::function<void(GAsyncResult* result)>;

class JsonElement : public Element {
    struct Adopt {
        explicit Adopt() = default;
    };

public:
    QUORVALE_TYPE("QuorvaleJsonJsonElement", Element)

    // Holds `node`; made by the constructors below.
    JsonElement(Adopt, detail::NodeHolder node);

    // Failures of json-glib and GIO (parsing, reading, writing) are thrown as
    // Quorvale::Error with their own domain ("json-parser-error-quark", "g-io-error-quark"),
    // code and message. A missing pointer argument logs a critical and gives null.
    //
    // Every reader refuses, with a parse error in json-glib's domain, arrays and objects
    // nested deeper than 1000 levels, an integer outside the 64-bit range and "\u0000" in
    // a text or member name. Every writer refuses, with ElementError INVALID_CONVERSION and
    // nothing written, a value nested deeper than 1000 levels, a number that is not finite
    // and a text or member name that is not UTF-8.

    // The value of JSON text. Text that holds no value (empty, blanks) is a parse error.
    static std::shared_ptr<JsonElement> from_string(const std::string& json);
    // The value of the JSON file at `path`.
    static std::shared_ptr<JsonElement> from_file(const std::string& path);
    // The value read from `stream`, to its end.
    static std::shared_ptr<JsonElement> from_stream(GInputStream* stream);
    // Reads `stream` without blocking; `callback` runs on the caller's thread-default main
    // context and gives its result to from_stream_finish. Both pointers are required.
    static void from_stream_async(GInputStream* stream, GCancellable* cancellable, AsyncReadyCallback callback);
    // The value that from_stream_async read, or its failure thrown.
    static std::shared_ptr<JsonElement> from_stream_finish(GAsyncResult* result);
    // A copy of `node` (arrays and objects inside it are shared, not copied).
    static std::shared_ptr<JsonElement> from_node(JsonNode* node);
    // A new object of the properties' pairs, each value converted with from_element.
    static std::shared_ptr<JsonElement> from_properties(const std::shared_ptr<Properties>& properties);
    // A new array of the elements, each converted with from_element.
    static std::shared_ptr<JsonElement> from_elements(const std::shared_ptr<Enumerable<std::shared_ptr<Element>>>& elements);
    // The JSON form of any element: a JSON element's own node (copied); null for a null
    // element; an object for properties, an array for sequences; else the value (text for
    // a point in time, as ISO 8601, and for binary data, as Base64). ElementError
    // INVALID_CONVERSION for a value with no JSON form, for an unsigned 64-bit value above
    // the largest JSON integer, for a text or member name holding a zero byte, and for
    // properties and sequences nested deeper than 1000 levels (or holding themselves).
    static std::shared_ptr<JsonElement> from_element(const std::shared_ptr<Element>& element);

    // The JSON text of the value: compact, or indented when `pretty`, laid out as json-glib
    // lays it out, but always valid JSON: a double in exponent form is written "1e+17"
    // (json-glib adds ".0") and U+001F is escaped.
    std::string stringify(bool pretty);
    // Writes the compact JSON text to `stream`, all of it: a write the stream fails or
    // takes only in part is thrown.
    void write_to_stream(GOutputStream* stream);
    // Writes the compact JSON text to the file at `path`, replacing it.
    void write_to_file(const std::string& path);

    bool assignable_to_type(const Type& type) override;
    // Always json-glib's node type, "JsonNode", whatever the node holds.
    const Type* type() override;
    bool is_null() override;

protected:
    bool try_get_into(ElementTarget& target) override;

private:
    friend struct detail::JsonElementAccess;

    detail::NodeHolder node_;
};

} // namespace Quorvale::Json
