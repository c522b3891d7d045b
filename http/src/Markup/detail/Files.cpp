#include "Files.hpp"

#include <memory>

#include <gio/gio.h>

#include <Quorvale/Error.hpp>

namespace Harrowick::detail {

namespace {

struct ObjectUnref {
    void operator()(GFile* file) const noexcept { g_object_unref(file); }
};

using FileHandle = std::unique_ptr<GFile, ObjectUnref>;

[[noreturn]] void throw_error(GError* error)
{
    Quorvale::Error failure(g_quark_to_string(error->domain), error->code, error->message);
    g_error_free(error);
    throw failure;
}

} // namespace

std::optional<std::string> read_existing_file(const std::string& path)
{
    FileHandle file(g_file_new_for_path(path.c_str()));
    if (!g_file_query_exists(file.get(), nullptr))
        return std::nullopt;
    char* contents = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    if (!g_file_load_contents(file.get(), nullptr, &contents, &length, nullptr, &error))
        throw_error(error);
    std::string text(contents, length);
    g_free(contents);
    return text;
}

void write_whole_file(const std::string& path, std::string_view contents)
{
    FileHandle file(g_file_new_for_path(path.c_str()));
    GError* error = nullptr;
    if (!g_file_replace_contents(file.get(), contents.data(), contents.size(), nullptr, FALSE,
                                 G_FILE_CREATE_NONE, nullptr, nullptr, &error))
        throw_error(error);
}

} // namespace Harrowick::detail
