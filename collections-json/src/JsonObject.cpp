/*
 * A collections-library dictionary over a json-glib object, holding its own reference to it.
 * Wrappers made by from_existing and as_element therefore share one object and see each other's
 * changes. Reads go through member, which turns a key into a borrowed node; typed getters then
 * filter by node kind or value type and return nothing on a mismatch. Writes convert elements with
 * node_from_element and hand the node to the object. Enumeration uses MemberTracker over a copy of
 * the names taken when the tracker is made.
 */
#include "Quorvale/Json/JsonObject.hpp"

#include <string>
#include <utility>
#include <vector>

#include "Quorvale/Json/JsonArray.hpp"
#include "Quorvale/Json/JsonElement.hpp"
#include "Quorvale/Json/Log.hpp"
#include "detail/Access.hpp"
#include "detail/ElementToNode.hpp"

namespace Quorvale::Json {

namespace {

// The member names, copied: the names json-glib gives belong to the object and go with
// their members.
std::vector<std::string> member_names(::JsonObject* object)
{
    std::vector<std::string> names;
    names.reserve(json_object_get_size(object));
    // The list's data are the object's own names, so only the list itself is freed below, after
    // each name has been copied.
    GList* members = json_object_get_members(object);
    for (GList* member = members; member; member = member->next)
        names.emplace_back(static_cast<const char*>(member->data));
    g_list_free(members);
    return names;
}

// Takes each member in has_next, so that a member removed before get_next is still the
// one handed out, read while it was there.
class MemberTracker final : public Tracker<JsonObject::Member> {
public:
    MemberTracker(std::shared_ptr<JsonObject> object, std::vector<std::string> names)
        : object_(std::move(object)), names_(std::move(names))
    {
    }

    bool has_next() override
    {
        ::JsonObject* object = object_->get_json_glib_object();
        // Names removed since the snapshot are skipped. position_ advances either way, so each
        // name is tried once.
        while (!next_ && position_ < names_.size()) {
            const std::string& name = names_[position_++];
            if (JsonNode* node = json_object_get_member(object, name.c_str()))
                next_ = std::make_shared<KeyValuePair<std::string, std::shared_ptr<Element>>>(name,
                                                                                             JsonElement::from_node(node));
        }
        return next_ != nullptr;
    }

    // Moving out leaves next_ empty, so the following has_next looks up the next name.
    JsonObject::Member get_next() override { return std::move(next_); }

private:
    std::shared_ptr<JsonObject> object_;
    std::vector<std::string> names_;
    size_t position_ = 0;
    JsonObject::Member next_;
};

} // namespace

// A new empty object, whose reference this JsonObject holds.
JsonObject::JsonObject() : object_(json_object_new()) {}

// Takes a new reference, so the caller keeps its own.
JsonObject::JsonObject(Share, ::JsonObject* object) : object_(json_object_ref(object)) {}

std::shared_ptr<JsonObject> JsonObject::from_existing(::JsonObject* object)
{
    if (!detail::require(object != nullptr, "Quorvale::Json::JsonObject::from_existing", "object != NULL"))
        return nullptr;
    return std::make_shared<JsonObject>(Share{}, object);
}

std::unique_ptr<Tracker<JsonObject::Member>> JsonObject::get_tracker()
{
    // The names are copied now, so members added later are not enumerated. The tracker also keeps
    // this object alive through its shared pointer.
    return std::make_unique<MemberTracker>(shared_from(this), member_names(object_.get()));
}

// The size is known without enumerating.
std::optional<uint32_t> JsonObject::peek_count() { return get_length(); }

std::shared_ptr<EnumerableInfo> JsonObject::get_info()
{
    return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::IN_MEMORY);
}

uint32_t JsonObject::get_length() { return json_object_get_size(object_.get()); }

JsonNode* JsonObject::member(const std::string& key)
{
    // c_str would cut a key at an embedded NUL, so such a key matches nothing. For example, "a\0b"
    // must not find member "a".
    return key.find('\0') == std::string::npos ? json_object_get_member(object_.get(), key.c_str()) : nullptr;
}

bool JsonObject::has(const std::string& key) { return member(key) != nullptr; }

std::optional<std::shared_ptr<Element>> JsonObject::try_get(const std::string& key)
{
    JsonNode* node = member(key);
    if (!node)
        return std::nullopt;
    return JsonElement::from_node(node);
}

std::shared_ptr<Enumerable<std::string>> JsonObject::get_keys()
{
    return select([](const Member& member) { return member->get_key(); });
}

std::shared_ptr<Enumerable<std::shared_ptr<Element>>> JsonObject::get_values()
{
    return select([](const Member& member) { return member->get_value(); });
}

void JsonObject::set(const std::string& key, const std::shared_ptr<Element>& value)
{
    if (!detail::require(value != nullptr, "Quorvale::Json::JsonObject::set", "value != NULL"))
        return;
    detail::check_member_name(key);
    // Replaces any member of that name, and ownership of the new node passes to the object.
    json_object_set_member(object_.get(), key.c_str(), detail::node_from_element(*value).release());
}

bool JsonObject::add(const std::string& key, const std::shared_ptr<Element>& value)
{
    // A null value or an existing key refuses the add, returning false without changing the
    // object.
    if (!detail::require(value != nullptr, "Quorvale::Json::JsonObject::add", "value != NULL") || has(key))
        return false;
    set(key, value);
    return true;
}

std::optional<std::shared_ptr<Element>> JsonObject::remove(const std::string& key)
{
    // The member is read before it is removed. A missing key, or one containing a NUL, removes
    // nothing.
    auto value = try_get(key);
    if (value)
        json_object_remove_member(object_.get(), key.c_str());
    return value;
}

void JsonObject::clear()
{
    // The names are copied first, so removing members does not disturb the list being walked.
    for (const auto& name : member_names(object_.get()))
        json_object_remove_member(object_.get(), name.c_str());
}

void JsonObject::set_native_element(const std::string& key, const std::shared_ptr<Element>& element)
{
    set(key, element);
}

JsonNode* JsonObject::value_member(const std::string& key, GType value_type)
{
    JsonNode* node = member(key);
    // Only a value node whose value type is exactly value_type is returned.
    return node && JSON_NODE_HOLDS_VALUE(node) && json_node_get_value_type(node) == value_type ? node : nullptr;
}

std::shared_ptr<JsonArray> JsonObject::get_array(const std::string& key)
{
    JsonNode* node = member(key);
    return node && JSON_NODE_HOLDS_ARRAY(node) ? JsonArray::from_existing(json_node_get_array(node)) : nullptr;
}

std::shared_ptr<JsonObject> JsonObject::get_object(const std::string& key)
{
    JsonNode* node = member(key);
    return node && JSON_NODE_HOLDS_OBJECT(node) ? from_existing(json_node_get_object(node)) : nullptr;
}

std::optional<bool> JsonObject::get_bool(const std::string& key)
{
    JsonNode* node = value_member(key, G_TYPE_BOOLEAN);
    return node ? std::optional<bool>(json_node_get_boolean(node)) : std::nullopt;
}

std::optional<double> JsonObject::get_double(const std::string& key)
{
    // A double is tried first, then an integer, so a member holding 3 reads as 3.0.
    JsonNode* node = value_member(key, G_TYPE_DOUBLE);
    if (!node)
        node = value_member(key, G_TYPE_INT64);
    return node ? std::optional<double>(json_node_get_double(node)) : std::nullopt;
}

std::optional<int64_t> JsonObject::get_integer(const std::string& key)
{
    // Only integer members qualify, so a member holding 3.0 gives nothing.
    JsonNode* node = value_member(key, G_TYPE_INT64);
    return node ? std::optional<int64_t>(json_node_get_int(node)) : std::nullopt;
}

std::optional<std::string> JsonObject::get_string(const std::string& key)
{
    JsonNode* node = value_member(key, G_TYPE_STRING);
    return node ? std::optional<std::string>(json_node_get_string(node)) : std::nullopt;
}

std::shared_ptr<JsonElement> JsonObject::as_element()
{
    detail::NodeHolder node(json_node_alloc());
    // json_node_init_object takes a reference to the object, so the element and this wrapper share
    // it.
    json_node_init_object(node.get(), object_.get());
    return detail::JsonElementAccess::adopt(std::move(node));
}

} // namespace Quorvale::Json
