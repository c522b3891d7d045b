#pragma once
// An endpoint that serves the files below a directory, the server path, for the route it
// is registered under (normally one ending in "/**"): a file streamed from disk with its
// content type and length, a directory's index file, an optional listing page, or 403
// and 404. Only what lies inside the server path once ".." and symbolic links are
// resolved is served. Prints "Getting <relative path>" on standard output per request,
// with control characters and backslashes of the path escaped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <Quorvale/Signal.hpp>

#include "Endpoint.hpp"
#include "MatchType.hpp"

namespace Harrowick {

class FilesystemResource : public Endpoint {
public:
    QUORVALE_TYPE("HarrowickFilesystemResource", Endpoint)

    // Fails with FilesystemResourceError PATH_NOT_FOUND "Server path does not exist: <path>"
    // when nothing exists at `server_path`.
    FilesystemResource(const std::string& route, std::string server_path);

    const std::string& get_server_path() const noexcept { return server_path_; }
    MatchType get_match_type() const noexcept { return match_type_; }

    // Off unless set; a directory without an index file is then refused with 403.
    bool get_allow_directory_listing() const noexcept { return allow_directory_listing_; }
    void set_allow_directory_listing(bool allow);
    // "index.html" unless set; std::nullopt turns index files off.
    const std::optional<std::string>& get_index_file() const noexcept { return index_file_; }
    void set_index_file(std::optional<std::string> index_file);

    // Emitted after the property changed.
    Quorvale::Signal<> notify_allow_directory_listing;
    Quorvale::Signal<> notify_index_file;

    // Null arguments log the failed check and give null. Errors reading the file system
    // (permission denied, say) are thrown.
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext> http_context,
                                                     std::shared_ptr<RouteContext> route_context) override;

    // The type of a file named `filename`: its extension (after the last ".", its ASCII
    // letters lower-cased) in the table of common types, else the file system's guess (a
    // MIME type made of a content type that has no "/"), else "application/octet-stream".
    static std::string get_mime_type(const std::string& filename, const std::optional<std::string>& content_type);
    // The table's type for a lower-case extension, or nothing.
    static std::optional<std::string> get_mime_type_for_extension(std::string_view extension);

private:
    std::string get_relative_path(const RouteContext& route_context) const;
    // Whether `path` (canonical) lies inside the server path, both read with their
    // symbolic links resolved; false when either cannot be resolved.
    bool contains(const std::string& path) const;
    Task<std::shared_ptr<HttpResult>> serve_file(std::string path);
    Task<std::shared_ptr<HttpResult>> serve_directory_listing(std::string path, std::string relative_path);

    std::string server_path_;
    bool allow_directory_listing_ = false;
    std::optional<std::string> index_file_ = "index.html";
    MatchType match_type_;
    std::vector<std::string> route_components_;
};

} // namespace Harrowick
