/*
 * Reads and writes whole files through GIO's GFile. Failures reported in a GError are passed to
 * throw_gerror.
 */
#include "Files.hpp"

#include <gio/gio.h>

#include "Harrowick/Core/detail/GLib.hpp"

namespace Harrowick::detail {

std::optional<std::string> read_existing_file(const std::string& path)
{
    auto file = GObjectPtr<GFile>::adopt(g_file_new_for_path(path.c_str()));
    // Existence is checked first, so a missing path gives nullopt. Any other load failure is
    // thrown.
    if (!g_file_query_exists(file.get(), nullptr))
        return std::nullopt;
    char* contents = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    if (!g_file_load_contents(file.get(), nullptr, &contents, &length, nullptr, &error))
        throw_gerror(error);
    // The bytes are copied into a std::string, so the GIO buffer can be freed right away.
    std::string text(contents, length);
    g_free(contents);
    return text;
}

void write_whole_file(const std::string& path, std::string_view contents)
{
    auto file = GObjectPtr<GFile>::adopt(g_file_new_for_path(path.c_str()));
    GError* error = nullptr;
    // GIO refuses a null pointer even for no bytes, which an empty view may carry.
    const char* bytes = contents.empty() ? "" : contents.data();
    // There is no entity tag to check, no backup is made and no creation flags are set; the file
    // is replaced.
    if (!g_file_replace_contents(file.get(), bytes, contents.size(), nullptr, FALSE, G_FILE_CREATE_NONE,
                                 nullptr, nullptr, &error))
        throw_gerror(error);
}

} // namespace Harrowick::detail
