#pragma once
// Diagnostics of the container through GLib's log, in the library's own domain.

#include <exception>
#include <string>

#include <Quorvale/Log.hpp>

namespace Wendrift {

inline constexpr const char* log_domain = "Wendrift";

namespace detail {

// Gives `ok`, logging "<function>: assertion '<check>' failed" as a critical when it is false.
inline bool require(bool ok, const char* function, const char* check)
{
    return Quorvale::detail::require(ok, function, check, log_domain);
}

void warning(const std::string& message);

// Ends the process with a fatal log line.
[[noreturn]] inline void fatal(const std::string& message) { Quorvale::detail::fatal(message.c_str(), log_domain); }

// The message of any exception: an Error's message, else what().
std::string message_of(const std::exception_ptr& error);

} // namespace detail

} // namespace Wendrift
