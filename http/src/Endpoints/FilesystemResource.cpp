/*
 * Maps requests under a route onto files below a server directory. The constructor derives the
 * match type and the literal route components. handle_request turns the route context into a
 * relative path and confines it to the server path, first as text and then with symbolic links
 * resolved. It then hands the path to serve_file, to the directory's index file, or to
 * serve_directory_listing. File data and directory entries are read through awaitable GIO
 * wrappers, and the Content-Type comes from get_mime_type.
 */
#include "Harrowick/Endpoints/FilesystemResource.hpp"

#include <gio/gio.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "Harrowick/Core/GioTasks.hpp"
#include "Harrowick/Core/HttpStreamResult.hpp"
#include "Harrowick/Core/HttpStringResult.hpp"
#include "Harrowick/Endpoints/FilesystemResourceError.hpp"
#include "Harrowick/Endpoints/RouteContext.hpp"
#include "Harrowick/Log.hpp"

namespace Harrowick {

namespace {

using GText = std::unique_ptr<gchar, decltype(&g_free)>;

// Takes ownership of a GLib-allocated string so that it is released with g_free.
GText owned(gchar* text) { return GText(text, &g_free); }

std::string join_path(const std::string& directory, const std::string& name)
{
    // The text is copied into the returned std::string before the temporary owner frees it.
    return owned(g_build_filename(directory.c_str(), name.c_str(), nullptr)).get();
}

// Made absolute against the working directory, with ".", ".." and repeated separators
// resolved as text; symbolic links are left alone.
std::string canonicalize_path(const std::string& path) { return owned(g_canonicalize_filename(path.c_str(), nullptr)).get(); }

// Decided on whole components: /srv/www holds /srv/www/a, not /srv/www-old/a.
bool inside(const std::string& path, const std::string& root)
{
    // Every absolute path lies inside "/"; without this case the check below would demand a second
    // slash after the root.
    if (root == "/")
        return true;
    // Example: with root /srv/www, both /srv/www and /srv/www/a are inside, while /srv/www-old/a
    // fails on the character after the prefix.
    return path == root || (path.size() > root.size() && path.starts_with(root) && path[root.size()] == '/');
}

// The path with every symbolic link resolved, or nothing when that fails.
std::optional<std::string> real_path(const std::string& path)
{
    // realpath with a null buffer allocates its result, which std::free releases; it fails when
    // any component is missing.
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
    if (!resolved)
        return std::nullopt;
    return std::string(resolved.get());
}

bool exists(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_EXISTS); }

// Text for markup: invalid UTF-8 replaced, then the five special characters as entities.
std::string markup_text(const std::string& text)
{
    // g_utf8_make_valid replaces invalid sequences before escaping, since g_markup_escape_text
    // expects valid UTF-8.
    GText valid = owned(g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size())));
    return owned(g_markup_escape_text(valid.get(), -1)).get();
}

// Control characters, backslashes and quotes as C escapes; UTF-8 and other bytes above
// 127 kept, so a request path cannot forge or garble a line of the output.
std::string printable(const std::string& text)
{
    // The exception list holds every byte from 0x80 to 0xff and is built once, so g_strescape
    // leaves those bytes as they are.
    static const std::string high_bytes = [] {
        std::string bytes;
        for (int byte = 0x80; byte <= 0xff; ++byte)
            bytes.push_back(static_cast<char>(byte));
        return bytes;
    }();
    return owned(g_strescape(text.c_str(), high_bytes.c_str())).get();
}

// Only ASCII letters fold: a letter outside ASCII whose lower case is an ASCII one (the
// Kelvin sign) must not turn a name into one with a known extension.
std::string lower_case(std::string text)
{
    // g_ascii_tolower changes only A to Z and leaves every other byte, UTF-8 included, alone.
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return g_ascii_tolower(c); });
    return text;
}

std::shared_ptr<HttpResult> forbidden() { return std::make_shared<HttpStringResult>("Forbidden", StatusCode::FORBIDDEN); }

std::shared_ptr<HttpResult> not_found() { return std::make_shared<HttpStringResult>("Not Found", StatusCode::NOT_FOUND); }

} // namespace

FilesystemResource::FilesystemResource(const std::string& route, std::string server_path)
    : server_path_(std::move(server_path)),
      match_type_(route.ends_with("/**") ? MatchType::DEEP
                  : route.ends_with("/*") ? MatchType::SHALLOW
                                          : MatchType::EXACT)
{
    // Empty pieces from leading, trailing or repeated slashes are dropped, and so are the
    // wildcards.
    std::string_view rest = route;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view piece = rest.substr(0, slash);
        if (!piece.empty() && piece != "*" && piece != "**")
            route_components_.emplace_back(piece);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    // Only existence is checked here, so a plain file is accepted as well as a directory.
    if (!exists(server_path_))
        throw FilesystemResourceError(FilesystemResourceError::Code::PATH_NOT_FOUND,
                                      "Server path does not exist: " + server_path_);
}

void FilesystemResource::set_allow_directory_listing(bool allow)
{
    // An unchanged value returns early, so the notify signal fires only on real changes.
    if (allow == allow_directory_listing_)
        return;
    allow_directory_listing_ = allow;
    notify_allow_directory_listing.emit();
}

void FilesystemResource::set_index_file(std::optional<std::string> index_file)
{
    if (index_file == index_file_)
        return;
    index_file_ = std::move(index_file);
    notify_index_file.emit();
}

std::string FilesystemResource::get_relative_path(const RouteContext& route_context) const
{
    // An exact route serves its last literal component below the server path, for example
    // "page.html" for "/about/page.html"; with no components, the empty path stands for the server
    // path itself.
    if (match_type_ == MatchType::EXACT)
        return route_components_.empty() ? std::string() : route_components_.back();
    // A shallow route captures no rest, so it always serves the server path itself.
    auto rest = route_context.get_mapped_parameters()->try_get("**");
    // A missing or empty rest becomes "." so that the join in handle_request names the server
    // path.
    return rest && !rest->empty() ? *rest : std::string(".");
}

bool FilesystemResource::contains(const std::string& path) const
{
    // Both paths are resolved, so a symbolic link below the root that leads outside fails, and so
    // does a path that cannot be resolved.
    auto root = real_path(server_path_);
    auto resolved = real_path(path);
    return root && resolved && inside(*resolved, *root);
}

Task<std::shared_ptr<HttpResult>> FilesystemResource::handle_request(std::shared_ptr<HttpContext> http_context,
                                                                     std::shared_ptr<RouteContext> route_context)
{
    constexpr const char* function = "Harrowick::FilesystemResource::handle_request";
    if (!detail::require(http_context != nullptr, function, "http_context != NULL") ||
        !detail::require(route_context != nullptr, function, "route_context != NULL"))
        co_return nullptr;
    // Keeps this resource alive across the awaits below.
    auto self = shared_from(this);
    std::string relative_path = get_relative_path(*route_context);
    // The path comes from the request, so it is escaped before logging.
    std::printf("Getting %s\n", printable(relative_path).c_str());
    std::fflush(stdout);

    // Example: server path /srv/www with relative path "../etc/passwd" canonicalises to
    // /srv/etc/passwd, which the next check refuses.
    std::string resolved = canonicalize_path(join_path(server_path_, relative_path));
    // The textual check runs before exists, so a path outside the root gets 403 without its
    // existence being tested.
    if (!inside(resolved, canonicalize_path(server_path_)))
        co_return forbidden();
    if (!exists(resolved))
        co_return not_found();
    // Runs after the existence test because real_path fails on a missing path, which would
    // otherwise turn a 404 into a 403.
    if (!contains(resolved))
        co_return forbidden();

    auto file = detail::GObjectPtr<GFile>::adopt(g_file_new_for_path(resolved.c_str()));
    auto info = co_await query_file_info(file.get(), "standard::type,standard::content-type,standard::size");
    // A directory goes on to the index file or the listing; anything else is served as a file.
    if (g_file_info_get_file_type(info.get()) != G_FILE_TYPE_DIRECTORY)
        co_return co_await serve_file(std::move(resolved));
    if (index_file_) {
        // The index file gets its own real-path check, since it may be a link that leads outside
        // the root.
        std::string index = canonicalize_path(join_path(resolved, *index_file_));
        if (exists(index)) {
            if (!contains(index))
                co_return forbidden();
            co_return co_await serve_file(std::move(index));
        }
    }
    if (allow_directory_listing_)
        co_return co_await serve_directory_listing(std::move(resolved), std::move(relative_path));
    // A directory with no index file and with listing disabled is refused.
    co_return forbidden();
}

Task<std::shared_ptr<HttpResult>> FilesystemResource::serve_file(std::string path)
{
    auto file = detail::GObjectPtr<GFile>::adopt(g_file_new_for_path(path.c_str()));
    auto info = co_await query_file_info(file.get(), "standard::content-type,standard::size");
    auto stream = co_await open_file_for_reading(file.get());
    // The size from the file info becomes the stream length given to the result.
    auto size = static_cast<uint64_t>(g_file_info_get_size(info.get()));
    const char* guess = g_file_info_get_content_type(info.get());
    auto result = std::make_shared<HttpStreamResult>(G_INPUT_STREAM(stream.get()), size, StatusCode::OK);
    std::string name = owned(g_path_get_basename(path.c_str())).get();
    // Only the basename goes to get_mime_type, so the file name's extension decides first and
    // GIO's guess is only the fallback.
    result->set_header("Content-Type", get_mime_type(name, guess ? std::optional<std::string>(guess) : std::nullopt));
    co_return result;
}

Task<std::shared_ptr<HttpResult>> FilesystemResource::serve_directory_listing(std::string path,
                                                                              std::string relative_path)
{
    auto directory = detail::GObjectPtr<GFile>::adopt(g_file_new_for_path(path.c_str()));
    auto enumerator = co_await enumerate_children(directory.get(), "standard::name,standard::type");
    std::vector<std::string> lines;
    for (;;) {
        // Entries are fetched one at a time until an empty batch marks the end.
        auto entries = co_await next_files(enumerator.get(), 1);
        if (entries.empty())
            break;
        for (const auto& entry : entries) {
            std::string name = g_file_info_get_name(entry.get());
            const char* suffix = g_file_info_get_file_type(entry.get()) == G_FILE_TYPE_DIRECTORY ? "/" : "";
            // The href is percent-escaped with every reserved character escaped but UTF-8 kept,
            // while the visible label is markup-escaped; a directory gets a trailing slash in
            // both.
            std::string link = owned(g_uri_escape_string(name.c_str(), nullptr, TRUE)).get();
            lines.push_back("<li><a href=\"" + link + suffix + "\">" + markup_text(name + suffix) + "</a></li>\n");
        }
    }
    // Every line starts with the same markup, so this orders entries by escaped name in byte
    // order.
    std::sort(lines.begin(), lines.end());

    std::string title = markup_text(relative_path);
    std::string page = "<!DOCTYPE html>\n";
    page += "<html><head><title>Directory: /" + title + "</title></head>\n";
    page += "<body><h1>Directory: /" + title + "</h1><ul>\n";
    // "." is the server path itself, which gets no parent link.
    if (!relative_path.empty() && relative_path != ".")
        page += "<li><a href=\"../\">../</a></li>\n";
    for (const std::string& line : lines)
        page += line;
    page += "</ul></body></html>";
    auto result = std::make_shared<HttpStringResult>(page, StatusCode::OK);
    result->set_header("Content-Type", "text/html; charset=utf-8");
    co_return result;
}

std::string FilesystemResource::get_mime_type(const std::string& filename, const std::optional<std::string>& content_type)
{
    // Example: "Photo.JPG" gives "jpg" and so image/jpeg; "archive." and "README" skip the table.
    size_t dot = filename.rfind('.');
    if (dot != std::string::npos && dot + 1 < filename.size())
        if (auto known = get_mime_type_for_extension(lower_case(filename.substr(dot + 1))))
            return *known;
    if (!content_type)
        return "application/octet-stream";
    // A value without a slash is taken as a platform content type and converted to a MIME type; if
    // that conversion gives nothing, the value is returned unchanged.
    if (content_type->find('/') == std::string::npos) {
        GText mime = owned(g_content_type_get_mime_type(content_type->c_str()));
        if (mime)
            return mime.get();
    }
    return *content_type;
}

std::optional<std::string> FilesystemResource::get_mime_type_for_extension(std::string_view extension)
{
    // Extensions must arrive lower-cased; lookup is a linear scan in which the first match wins.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 48> table{{
        {"html", "text/html"},
        {"htm", "text/html"},
        {"css", "text/css"},
        {"js", "application/javascript"},
        {"json", "application/json"},
        {"xml", "application/xml"},
        {"txt", "text/plain"},
        {"md", "text/markdown"},
        {"csv", "text/csv"},
        {"svg", "image/svg+xml"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},
        {"ico", "image/x-icon"},
        {"webp", "image/webp"},
        {"bmp", "image/bmp"},
        {"tiff", "image/tiff"},
        {"tif", "image/tiff"},
        {"mp3", "audio/mpeg"},
        {"wav", "audio/wav"},
        {"ogg", "audio/ogg"},
        {"flac", "audio/flac"},
        {"m4a", "audio/mp4"},
        {"mp4", "video/mp4"},
        {"webm", "video/webm"},
        {"avi", "video/x-msvideo"},
        {"mov", "video/quicktime"},
        {"mkv", "video/x-matroska"},
        {"woff", "font/woff"},
        {"woff2", "font/woff2"},
        {"ttf", "font/ttf"},
        {"otf", "font/otf"},
        {"eot", "application/vnd.ms-fontobject"},
        {"pdf", "application/pdf"},
        {"doc", "application/msword"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"xls", "application/vnd.ms-excel"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"ppt", "application/vnd.ms-powerpoint"},
        {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
        {"zip", "application/zip"},
        {"gz", "application/gzip"},
        {"tar", "application/x-tar"},
        {"rar", "application/vnd.rar"},
        {"7z", "application/x-7z-compressed"},
        {"wasm", "application/wasm"},
        {"bin", "application/octet-stream"},
    }};
    for (const auto& [known, type] : table)
        if (known == extension)
            return std::string(type);
    return std::nullopt;
}

} // namespace Harrowick
