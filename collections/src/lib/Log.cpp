/*
 * Writes the library's diagnostics through GLib logging. A failed precondition or an unhandled
 * error is logged as critical, and the caller carries on. A fatal error, a failed promotion or a
 * fatal message is logged and then ends the process with std::abort, so those functions never
 * return.
 */
#include "Quorvale/Log.hpp"

#include <glib.h>

#include <cstdlib>
#include <string>

#include "Quorvale/Error.hpp"
#include "Quorvale/Type.hpp"

namespace Quorvale::detail {

void precondition_failed(const char* function, const char* check, const char* domain)
{
    g_log(domain, G_LOG_LEVEL_CRITICAL, "%s: assertion '%s' failed", function, check);
}

void uncaught_error(const Error& error, std::source_location where)
{
    // The file and line come from the caller's source_location, so the report names the place
    // where the error surfaced, not this function.
    g_log(log_domain, G_LOG_LEVEL_CRITICAL, "file %s: line %u: uncaught error: %s (%s, %d)", where.file_name(),
          static_cast<unsigned>(where.line()), error.message().c_str(), error.domain().c_str(), error.code());
}

void fatal_error(const char* position, const Error& error)
{
    g_log(log_domain, G_LOG_LEVEL_ERROR, "%s: assertion failed (error == NULL): %s (%s, %d)", position,
          error.message().c_str(), error.domain().c_str(), error.code());
    std::abort();
}

void promotion_failed(const Type& from, const Type& to, const Error& error)
{
    g_log(log_domain, G_LOG_LEVEL_CRITICAL, "Enumerable:595: Cannot promote type %s to %s: %s", from.name().c_str(),
          to.name().c_str(), error.message().c_str());
    g_log(log_domain, G_LOG_LEVEL_ERROR, "Enumerable:596: code should not be reached");
    std::abort();
}

void fatal(const char* message, const char* domain)
{
    g_log(domain, G_LOG_LEVEL_ERROR, "%s", message);
    std::abort();
}

} // namespace Quorvale::detail
