#pragma once
// Diagnostics of the container through GLib's log, in the library's own domain.

#include <exception>
#include <string>

namespace Wendrift {

inline constexpr const char* log_domain = "Wendrift";

namespace detail {

// A failed precondition: "<function>: assertion '<check>' failed" as a critical.
void precondition_failed(const char* function, const char* check);

// Gives `ok`, logging the failed precondition when it is false.
inline bool require(bool ok, const char* function, const char* check)
{
    if (!ok)
        precondition_failed(function, check);
    return ok;
}

void warning(const std::string& message);

// Ends the process with a fatal log line.
[[noreturn]] void fatal(const std::string& message);

// The message of any exception: an Error's message, else what().
std::string message_of(const std::exception_ptr& error);

} // namespace detail

} // namespace Wendrift
