#pragma once
// JSON text of json-glib nodes, in json-glib's layout, written without recursion.

#include <string>

#include "Quorvale/Json/JsonGlibTypes.hpp"

namespace Quorvale::Json::detail {

// The JSON text of `root`: compact, or indented by two spaces as json-glib indents. Throws
// ElementError INVALID_CONVERSION, having written nothing, for a value that has no JSON
// text or that the library's readers would refuse: arrays and objects nested deeper than
// max_nesting, a number that is not finite, a text or member name that is not UTF-8.
std::string to_text(JsonNode* root, bool pretty);

} // namespace Quorvale::Json::detail
