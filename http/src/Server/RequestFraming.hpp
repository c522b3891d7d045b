#pragma once
// What the server reads from a request's head before any of its body: whether the body's
// length can be told for sure and whether the request names one host it could be for, and
// the origin form of a target sent in absolute form.
//
// libmicrohttpd takes the first Content-Length and reads the body as chunked only when
// Transfer-Encoding is exactly "chunked"; a request it would frame otherwise than its
// sender meant is refused here, so that no body is read as the next request.

#include <cstddef>
#include <string>
#include <string_view>

namespace Harrowick::detail {

class RequestFraming {
public:
    // Each header line of the request, in the order received.
    void add_header(std::string_view name, std::string_view value);

    // Whether the request may be served: at most one Content-Length value and not with
    // Transfer-Encoding, a Transfer-Encoding only of "chunked", and one valid Host (none is
    // needed by HTTP/1.0).
    bool acceptable(std::string_view version) const noexcept;

private:
    void add_content_length(std::string_view value);
    void add_transfer_codings(std::string_view value);

    size_t host_lines_ = 0;
    bool hosts_valid_ = true;
    // The first Content-Length value without its leading zeros.
    std::string content_length_;
    bool has_content_length_ = false;
    bool content_lengths_valid_ = true;
    bool has_transfer_encoding_ = false;
    size_t transfer_codings_ = 0;
    bool only_chunked_ = true;
};

// Whether `value` is a host, a registered name or an address, with an optional port.
bool is_valid_host(std::string_view value);

// The path and query of a target in absolute form ("http://host:port/path?query" gives
// "/path?query"); any other target as it is.
std::string origin_form(std::string_view target);

} // namespace Harrowick::detail
