#pragma once
// Diagnostics of the component framework through GLib's log, in the library's own domain.

#include <string>

#include <Quorvale/Log.hpp>

namespace Velt {

inline constexpr const char* log_domain = "Velt";

namespace detail {

// Gives `ok`, logging "<function>: assertion '<check>' failed" as a critical when it is false.
inline bool require(bool ok, const char* function, const char* check)
{
    return Quorvale::detail::require(ok, function, check, log_domain);
}

// Ends the process with a fatal log line.
[[noreturn]] inline void fatal(const std::string& message) { Quorvale::detail::fatal(message.c_str(), log_domain); }

} // namespace detail

} // namespace Velt
