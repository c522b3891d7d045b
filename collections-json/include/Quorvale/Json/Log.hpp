#pragma once
// Diagnostics of the JSON library through GLib's log, in the library's own domain.

#include <Quorvale/Log.hpp>

namespace Quorvale::Json {

inline constexpr const char* log_domain = "QuorvaleJson";

namespace detail {

// Gives `ok`, logging "<function>: assertion '<check>' failed" as a critical when it is false.
inline bool require(bool ok, const char* function, const char* check)
{
    return Quorvale::detail::require(ok, function, check, log_domain);
}

} // namespace detail

} // namespace Quorvale::Json
