#pragma once
// json-glib's node, array and object as element types. An element converts to
// std::shared_ptr<JsonNode>, std::shared_ptr<::JsonArray> or std::shared_ptr<::JsonObject>,
// each owning one reference, and these types carry json-glib's names in messages
// ("JsonNode", "JsonArray", "JsonObject").

#include <json-glib/json-glib.h>

#include <memory>

#include <Quorvale/Type.hpp>

namespace Quorvale {

template <> struct TypeOf<JsonNode> {
    static const Type& get();
};
template <> struct TypeOf<::JsonArray> {
    static const Type& get();
};
template <> struct TypeOf<::JsonObject> {
    static const Type& get();
};

namespace Json::detail {

struct NodeUnref {
    void operator()(JsonNode* node) const noexcept { json_node_unref(node); }
};
struct ArrayUnref {
    void operator()(::JsonArray* array) const noexcept { json_array_unref(array); }
};
struct ObjectUnref {
    void operator()(::JsonObject* object) const noexcept { json_object_unref(object); }
};
struct GObjectUnref {
    void operator()(void* object) const noexcept { g_object_unref(object); }
};

// Sole owners of one reference each.
using NodeHolder = std::unique_ptr<JsonNode, NodeUnref>;
using ArrayHolder = std::unique_ptr<::JsonArray, ArrayUnref>;
using ObjectHolder = std::unique_ptr<::JsonObject, ObjectUnref>;
template <class T> using GObjectHolder = std::unique_ptr<T, GObjectUnref>;

} // namespace Json::detail

} // namespace Quorvale
