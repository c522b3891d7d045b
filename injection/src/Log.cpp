/*
 * Logging helpers: warnings go through GLib under the library's log domain, and message_of turns a
 * held exception into text.
 */
#include "Wendrift/Log.hpp"

#include <glib.h>


#include <Quorvale/Error.hpp>

namespace Wendrift::detail {

void warning(const std::string& message) { g_log(log_domain, G_LOG_LEVEL_WARNING, "%s", message.c_str()); }

std::string message_of(const std::exception_ptr& error)
{
    try {
        // The exception is rethrown only to classify it.
        std::rethrow_exception(error);
    } catch (const Quorvale::Error& failure) {
        return failure.message();
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace Wendrift::detail
