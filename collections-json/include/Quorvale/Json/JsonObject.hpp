#pragma once
// A json-glib object as a property collection: text keys, JSON element values, and as a
// sequence its key/value pairs in json-glib's member order. The json-glib object stays
// the storage and may be shared, as a JsonArray's array is. Members are read out as new
// JSON elements over copies of the stored nodes and written in as copies of the nodes.
//
// A traversal takes the member names when its tracker is made: members added afterwards
// are not visited, and members removed before has_next() reaches them are skipped (a
// member is read when has_next() finds it). No member name holds a zero byte: json-glib
// would cut it there, so set refuses one with ElementError and lookups find nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <Quorvale/Quorvale.hpp>

#include "Forward.hpp"
#include "JsonGlibTypes.hpp"

namespace Quorvale::Json {

class JsonObject : public virtual ReadOnlyCollection<std::shared_ptr<KeyValuePair<std::string, std::shared_ptr<Element>>>>,
                   public virtual Properties {
    struct Share {
        explicit Share() = default;
    };

public:
    using Member = std::shared_ptr<KeyValuePair<std::string, std::shared_ptr<Element>>>;

    QUORVALE_TYPE("QuorvaleJsonJsonObject", ReadOnlyCollection<Member>, Properties)

    // A new, empty json-glib object.
    JsonObject();
    // Works on `object` directly, holding a reference to it.
    JsonObject(Share, ::JsonObject* object);

    // A JsonObject over `object`, sharing it; null with a critical when `object` is null.
    static std::shared_ptr<JsonObject> from_existing(::JsonObject* object);

    std::unique_ptr<Tracker<Member>> get_tracker() override;
    std::optional<uint32_t> peek_count() override;
    std::shared_ptr<EnumerableInfo> get_info() override;
    uint32_t get_length() override;

    bool has(const std::string& key) override;
    // A new JSON element over a copy of the member, or nothing.
    std::optional<std::shared_ptr<Element>> try_get(const std::string& key) override;
    // Lazily, the member names and the member values, in member order.
    std::shared_ptr<Enumerable<std::string>> get_keys() override;
    std::shared_ptr<Enumerable<std::shared_ptr<Element>>> get_values() override;

    // Stores a copy of the value's node, replacing a member of that name. A value that is
    // not a JSON element is converted with JsonElement::from_element, whose ElementError
    // leaves the object unchanged.
    void set(const std::string& key, const std::shared_ptr<Element>& value) override;
    bool add(const std::string& key, const std::shared_ptr<Element>& value) override;
    std::optional<std::shared_ptr<Element>> remove(const std::string& key) override;
    void clear() override;

    // Typed members: nothing for a missing member or one of another kind (get_double
    // takes integers too; get_integer takes integers only).
    std::shared_ptr<JsonArray> get_array(const std::string& key);
    std::shared_ptr<JsonObject> get_object(const std::string& key);
    std::optional<bool> get_bool(const std::string& key);
    std::optional<double> get_double(const std::string& key);
    std::optional<int64_t> get_integer(const std::string& key);
    std::optional<std::string> get_string(const std::string& key);

    // A JSON element over this very object: changes through either show in the other.
    std::shared_ptr<JsonElement> as_element();
    // The json-glib object itself, borrowed.
    ::JsonObject* get_json_glib_object() const noexcept { return object_.get(); }

protected:
    void set_native_element(const std::string& key, const std::shared_ptr<Element>& element) override;

private:
    // The member named `key`, borrowed; null when there is none.
    JsonNode* member(const std::string& key);
    // The member node of `key` when it exists and is a value of `value_type`.
    JsonNode* value_member(const std::string& key, GType value_type);

    detail::ObjectHolder object_;
};

} // namespace Quorvale::Json
