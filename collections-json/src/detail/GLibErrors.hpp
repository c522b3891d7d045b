#pragma once
// json-glib and GIO failures as the system's errors.

#include <glib.h>

namespace Quorvale::Json::detail {

// Throws `error` as a Quorvale::Error with GLib's domain text, code and message, and
// frees it.
[[noreturn]] void throw_error(GError* error);

} // namespace Quorvale::Json::detail
