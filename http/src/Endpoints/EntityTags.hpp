#pragma once
// Matching a request's If-None-Match against the entity tag of what a resource holds.

#include <string_view>

namespace Harrowick::detail {

// Whether the If-None-Match value `field` names `tag` (a quoted entity tag) by weak
// comparison, or is "*". The value is a comma-separated list of entity tags, each
// quoted and perhaps marked weak with "W/"; a tag may hold commas. Malformed members are
// passed over up to the next comma.
bool none_match_names(std::string_view field, std::string_view tag);

} // namespace Harrowick::detail
