#pragma once
// What the library refuses to write as JSON text.

#include "Quorvale/Json/JsonGlibTypes.hpp"

namespace Quorvale::Json::detail {

// Throws ElementError INVALID_CONVERSION for a value that has no JSON text or that the
// library's own parser would refuse: arrays and objects nested deeper than max_nesting
// (json-glib's writer would end the process on them), a number that is not finite
// (json-glib writes "nan.0", "inf.0"), a text or member name that is not UTF-8.
void check_writable(JsonNode* root);

} // namespace Quorvale::Json::detail
