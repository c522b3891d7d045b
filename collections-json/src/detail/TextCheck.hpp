#pragma once
// What the library refuses in JSON text before json-glib reads it.

#include <string_view>

namespace Quorvale::Json::detail {

// Throws a parse error (json-glib's domain, "<source>:line:column: Parse error: …") for
// arrays and objects nested deeper than max_nesting, an integer outside the 64-bit range
// (json-glib would keep another integer) and "\u0000" in a text or member name (json-glib
// would cut the text there). Tokens are found as json-glib's scanner finds them:
// double-quoted texts with escapes, single-quoted texts without, /* */ comments, and
// decimal, octal, hexadecimal ("0x", "$") and binary ("0b") integers.
void check_text(std::string_view text, std::string_view source);

} // namespace Quorvale::Json::detail
