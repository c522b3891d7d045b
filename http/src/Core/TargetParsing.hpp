#pragma once
// Reading a request target: its path segments and its query string. Free of the
// collections library, so that the fuzz targets compile it on its own.

#include <string>
#include <string_view>
#include <vector>

namespace Harrowick::detail {

// The path (the target up to its first "?") split at "/", each piece percent-decoded
// once, empty pieces dropped. A piece that does not decode ("%" without two hexadecimal
// digits, or an escaped zero byte) is dropped; "." and ".." are kept, and a decoded
// "%2F" stays inside its segment.
std::vector<std::string> decode_path(std::string_view target);

// The undecoded text between the first and the second "?"; "" without one.
std::string query_string_of(std::string_view target);

} // namespace Harrowick::detail
