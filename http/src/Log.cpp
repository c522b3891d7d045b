/*
 * Forwards warnings to GLib logging under the library's log domain.
 */
#include "Harrowick/Log.hpp"

#include <glib.h>

namespace Harrowick::detail {

void warning(const std::string& message) { g_log(log_domain, G_LOG_LEVEL_WARNING, "%s", message.c_str()); }

} // namespace Harrowick::detail
