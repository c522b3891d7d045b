/*
 * Turns a GError into a thrown Quorvale Error carrying GLib's domain text, code and message, and
 * frees the GError before throwing.
 */
#include "detail/GLibErrors.hpp"

#include <Quorvale/Error.hpp>

namespace Quorvale::Json::detail {

void throw_error(GError* error)
{
    Error failure(g_quark_to_string(error->domain), error->code, error->message);
    g_error_free(error);
    throw failure;
}

} // namespace Quorvale::Json::detail
