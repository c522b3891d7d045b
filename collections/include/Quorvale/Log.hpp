#pragma once
// Diagnostics through GLib's log, so that G_DEBUG=fatal-criticals and test handlers see them.

#include <source_location>

namespace Quorvale {

class Error;
class Type;

// The log domain of the collections library.
inline constexpr const char* log_domain = "Quorvale";

namespace detail {

// A failed precondition: "<function>: assertion '<check>' failed" as a critical in
// `domain` (each library logs in its own).
void precondition_failed(const char* function, const char* check, const char* domain = log_domain);

// Gives `ok`, logging the failed precondition when it is false:
//     if (!detail::require(other != nullptr, "Enumerable::matches", "other != NULL")) return false;
inline bool require(bool ok, const char* function, const char* check, const char* domain = log_domain)
{
    if (!ok)
        precondition_failed(function, check, domain);
    return ok;
}

// An error that reached code which did not expect its domain:
// "file <file>: line <line>: uncaught error: <message> (<domain>, <code>)" as a critical.
void uncaught_error(const Error& error, std::source_location where = std::source_location::current());

// Ends the process: a failed no-error assertion at `position` ("Tracker:83") that
// carries the error's message, domain and code.
[[noreturn]] void fatal_error(const char* position, const Error& error);

// Ends the process after a promotion that had to succeed failed:
// "Enumerable:595: Cannot promote type <from> to <to>: <message>" as a critical, then fatal.
[[noreturn]] void promotion_failed(const Type& from, const Type& to, const Error& error);

// Ends the process with a fatal log line in `domain`.
[[noreturn]] void fatal(const char* message, const char* domain = log_domain);

} // namespace detail

} // namespace Quorvale
