/*
 * Makes sequences from two sources. A range of integers is built by Generators::Range, and the
 * entries of a directory come from a directory opened with GLib, whose failure is thrown as an
 * Error.
 */
#include "Quorvale/Sources.hpp"

#include <glib.h>

#include "Quorvale/Error.hpp"
#include "Quorvale/Generators/Directory.hpp"
#include "Quorvale/Generators/Range.hpp"

namespace Quorvale {

std::shared_ptr<Enumerable<int>> iterate_range(int32_t from, int32_t to, int32_t increment)
{
    return std::make_shared<Generators::Range>(from, to, increment);
}

std::shared_ptr<Enumerable<std::string>> iterate_directory(const std::string& path, uint32_t flags)
{
    GError* error = nullptr;
    GDir* dir = g_dir_open(path.c_str(), flags, &error);
    if (!dir) {
        // The GLib failure becomes an Error carrying GLib's domain name, code and message, and the
        // GError is freed before the throw, so nothing leaks.
        Error failure(g_quark_to_string(error->domain), error->code, error->message);
        g_error_free(error);
        throw failure;
    }
    return std::make_shared<Generators::Directory>(dir);
}

} // namespace Quorvale
