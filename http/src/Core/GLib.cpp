/*
 * Turns a GError into a C++ exception, taking ownership of the error and freeing it before
 * throwing.
 */
#include "Harrowick/Core/detail/GLib.hpp"

#include <gio/gio.h>

#include <string>

#include "Harrowick/Core/IOError.hpp"

namespace Harrowick::detail {

void throw_gerror(GError* error)
{
    // Everything needed is copied out first, because the message can't be read after g_error_free.
    std::string domain = g_quark_to_string(error->domain);
    int code = error->code;
    std::string message = error->message;
    bool io = error->domain == G_IO_ERROR;
    g_error_free(error);
    // G_IO_ERROR codes become IOError codes by value; errors from any other domain keep their
    // domain name in a Quorvale::Error.
    if (io)
        throw IOError(static_cast<IOError::Code>(code), std::move(message));
    throw Quorvale::Error(std::move(domain), code, std::move(message));
}

} // namespace Harrowick::detail
