#pragma once
// Whole streams read into memory, so that their text can be checked before it is parsed.

#include <gio/gio.h>

#include <string>

namespace Quorvale::Json::detail {

// Everything `stream` gives, to its end; GIO's read error is thrown.
std::string read_to_end(GInputStream* stream);

} // namespace Quorvale::Json::detail
