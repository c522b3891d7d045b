/*
 * Checks the framing headers of a request as they arrive, and rewrites targets sent in absolute
 * form. add_header routes the Host, Content-Length and Transfer-Encoding lines to counters and
 * flags that only ever move toward refusal, and acceptable() judges them together once the head is
 * complete. is_valid_host and origin_form check and take apart the authority part of a target with
 * the helpers above them.
 */
#include "RequestFraming.hpp"

#include <arpa/inet.h>

#include <glib.h>

#include <algorithm>

#include "../Core/HeaderText.hpp"

namespace Harrowick::detail {

namespace {

bool all_digits(std::string_view text)
{
    // Empty text counts as all digits, so a Host with no port, or one ending in a bare ":",
    // passes.
    return std::all_of(text.begin(), text.end(), [](char c) { return g_ascii_isdigit(c); });
}

bool is_unreserved_or_sub_delim(char c)
{
    return g_ascii_isalnum(c) || std::string_view("-._~!$&'()*+,;=").find(c) != std::string_view::npos;
}

// A registered name or an IPv4 address: unreserved characters, sub-delimiters and
// percent-encoded bytes.
bool is_reg_name(std::string_view name)
{
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '%') {
            // A '%' needs two hex digits after it: "a%41" passes, while "a%4" is refused because i
            // + 2 reaches the end.
            if (i + 2 >= name.size() || !g_ascii_isxdigit(name[i + 1]) || !g_ascii_isxdigit(name[i + 2]))
                return false;
            // Skips the two hex digits; the loop's own step moves past the last one.
            i += 2;
        } else if (!is_unreserved_or_sub_delim(name[i])) {
            return false;
        }
    }
    // An empty name passes too, so ":80" is a valid Host.
    return true;
}

// What stands between "[" and "]": an IPv6 address, or a future form "v<hex>.<text>".
bool is_ip_literal(std::string_view literal)
{
    if (!literal.empty() && (literal[0] == 'v' || literal[0] == 'V')) {
        size_t dot = literal.find('.');
        // "v1.x" passes this test (dot at 2); "v.x" has no version digits, and "v1." has nothing
        // after the dot.
        if (dot == std::string_view::npos || dot < 2 || dot + 1 == literal.size())
            return false;
        std::string_view version = literal.substr(1, dot - 1);
        std::string_view rest = literal.substr(dot + 1);
        return std::all_of(version.begin(), version.end(), [](char c) { return g_ascii_isxdigit(c); }) &&
               std::all_of(rest.begin(), rest.end(), [](char c) { return c == ':' || is_unreserved_or_sub_delim(c); });
    }
    in6_addr address;
    // inet_pton needs a terminated string, hence the copy.
    return inet_pton(AF_INET6, std::string(literal).c_str(), &address) == 1;
}

} // namespace

void RequestFraming::add_header(std::string_view name, std::string_view value)
{
    // Switching on the lowercased first letter spares the full comparison for most headers; an
    // empty name maps to '\0' and falls to default.
    switch (g_ascii_tolower(name.empty() ? '\0' : name[0])) {
    case 'h':
        if (same_ignoring_case(name, "host")) {
            ++host_lines_;
            // Once a Host value is invalid the flag stays false, whatever follows.
            hosts_valid_ = hosts_valid_ && is_valid_host(value);
        }
        break;
    case 'c':
        if (same_ignoring_case(name, "content-length"))
            add_content_length(value);
        break;
    case 't':
        if (same_ignoring_case(name, "transfer-encoding"))
            add_transfer_codings(value);
        break;
    default:
        break;
    }
}

void RequestFraming::add_content_length(std::string_view value)
{
    value = trim(value);
    if (value.empty() || !all_digits(value)) {
        content_lengths_valid_ = false;
        return;
    }
    // Repeated lines may carry one length, written alike or with other leading zeros.
    size_t first_digit = std::min(value.find_first_not_of('0'), value.size() - 1);
    std::string_view length = value.substr(first_digit);
    if (!has_content_length_) {
        has_content_length_ = true;
        content_length_ = length;
    } else if (content_length_ != length) {
        content_lengths_valid_ = false;
    }
}

void RequestFraming::add_transfer_codings(std::string_view value)
{
    has_transfer_encoding_ = true;
    // A list of codings, possibly over several lines; empty elements do not count.
    while (!value.empty()) {
        // Each pass takes one element off the front of `value`, so the loop ends when the list is
        // used up.
        std::string_view coding = trim(take_until(value, ','));
        // "chunked, ,chunked" counts two codings: empty elements are skipped.
        if (coding.empty())
            continue;
        ++transfer_codings_;
        // "gzip, chunked" gives two codings and clears only_chunked_, so either check refuses it.
        only_chunked_ = only_chunked_ && same_ignoring_case(coding, "chunked");
    }
}

bool RequestFraming::acceptable(std::string_view version) const noexcept
{
    // With Transfer-Encoding there may be no Content-Length at all and exactly one coding, which
    // is chunked; "chunked, chunked" is refused because it counts two.
    if (has_transfer_encoding_ && (has_content_length_ || !content_lengths_valid_ || transfer_codings_ != 1 ||
                                   !only_chunked_))
        return false;
    if (!content_lengths_valid_)
        return false;
    if (host_lines_ > 1 || !hosts_valid_)
        return false;
    // A request with no Host is served only when its version is exactly "HTTP/1.0".
    return host_lines_ == 1 || version == "HTTP/1.0";
}

bool is_valid_host(std::string_view value)
{
    value = trim(value);
    std::string_view port;
    if (!value.empty() && value[0] == '[') {
        size_t close = value.find(']');
        // "[" alone has no closing bracket and is refused before the literal is read.
        if (close == std::string_view::npos || !is_ip_literal(value.substr(1, close - 1)))
            return false;
        std::string_view rest = value.substr(close + 1);
        // After "]" only a port may follow: "[::1]x" is refused, and "[::1]" leaves an empty port.
        if (!rest.empty() && rest[0] != ':')
            return false;
        port = rest.empty() ? rest : rest.substr(1);
    } else {
        // The name runs to the first colon; in "a:b:c" the port "b:c" fails the digit test.
        size_t colon = value.find(':');
        if (!is_reg_name(value.substr(0, colon)))
            return false;
        port = colon == std::string_view::npos ? std::string_view() : value.substr(colon + 1);
    }
    return all_digits(port);
}

std::string origin_form(std::string_view target)
{
    // scheme "://" authority, then the path and query.
    size_t colon = target.find(':');
    // "/a:b" starts with '/', not a letter, and "a:b" lacks "://"; both are returned as they are.
    if (colon == 0 || colon == std::string_view::npos || !g_ascii_isalpha(target[0]) ||
        target.substr(colon, 3) != "://")
        return std::string(target);
    std::string_view scheme = target.substr(0, colon);
    if (!std::all_of(scheme.begin(), scheme.end(),
                     [](char c) { return g_ascii_isalnum(c) || c == '+' || c == '-' || c == '.'; }))
        return std::string(target);
    std::string_view rest = target.substr(colon + 3);
    size_t path = rest.find_first_of("/?");
    if (path == std::string_view::npos)
        return "/";
    rest = rest.substr(path);
    std::string origin = rest[0] == '/' ? "" : "/";
    origin.append(rest);
    return origin;
}

} // namespace Harrowick::detail
