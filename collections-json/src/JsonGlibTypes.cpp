/*
 * Type descriptors for json-glib's JsonNode, JsonArray and JsonObject. Each is a function-local
 * static with no listed base types, built on first use.
 */
#include "Quorvale/Json/JsonGlibTypes.hpp"

namespace Quorvale {

const Type& TypeOf<JsonNode>::get()
{
    static const Type type{"JsonNode", {}};
    return type;
}

const Type& TypeOf<::JsonArray>::get()
{
    static const Type type{"JsonArray", {}};
    return type;
}

const Type& TypeOf<::JsonObject>::get()
{
    static const Type type{"JsonObject", {}};
    return type;
}

} // namespace Quorvale
