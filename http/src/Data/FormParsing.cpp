#include "FormParsing.hpp"

#include <glib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Harrowick::detail {

namespace {

using Bytes = std::span<const uint8_t>;

constexpr std::string_view blanks = " \t\n\r\f\v";

std::string_view strip(std::string_view text)
{
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && g_ascii_strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

bool equals_ignoring_case(std::string_view text, std::string_view other)
{
    return text.size() == other.size() && starts_with_ignoring_case(text, other);
}

std::optional<size_t> find(Bytes haystack, std::string_view needle, size_t from)
{
    if (needle.empty() || from > haystack.size() || haystack.size() - from < needle.size())
        return std::nullopt;
    const void* found = memmem(haystack.data() + from, haystack.size() - from, needle.data(), needle.size());
    if (!found)
        return std::nullopt;
    return static_cast<size_t>(static_cast<const uint8_t*>(found) - haystack.data());
}

// The text decoded, or nothing for a "%" without two hexadecimal digits or an escaped
// zero byte.
std::optional<std::string> unescape(const std::string& text)
{
    gchar* decoded = g_uri_unescape_string(text.c_str(), nullptr);
    if (!decoded)
        return std::nullopt;
    std::string result(decoded);
    g_free(decoded);
    return result;
}

// The name and file name among the parameters of a Content-Disposition value, found by
// name, so that "name" never matches inside "filename". A quoted value runs to the next
// double quote; one without its closing quote, or an empty value, leaves what was found
// before.
void read_disposition(std::string_view disposition, MultipartPart& part, bool& named)
{
    while (!disposition.empty()) {
        // This parameter ends at the first ";" outside double quotes.
        size_t end = 0;
        bool quoted = false;
        while (end < disposition.size() && (quoted || disposition[end] != ';')) {
            if (disposition[end] == '"')
                quoted = !quoted;
            ++end;
        }
        std::string_view parameter = strip(disposition.substr(0, end));
        disposition.remove_prefix(std::min(end + 1, disposition.size()));

        size_t equals = parameter.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view key = strip(parameter.substr(0, equals));
        std::string_view value = strip(parameter.substr(equals + 1));
        if (!value.empty() && value.front() == '"') {
            size_t closing = value.find('"', 1);
            if (closing == std::string_view::npos)
                continue;
            value = value.substr(1, closing - 1);
        }
        if (value.empty())
            continue;
        if (equals_ignoring_case(key, "name")) {
            part.name = std::string(value);
            named = true;
        } else if (equals_ignoring_case(key, "filename")) {
            part.filename = std::string(value);
        }
    }
}

// Where a part's headers end, at the first blank line written with either line ending.
struct HeaderEnd {
    size_t at;
    size_t separator;
};

std::optional<HeaderEnd> find_header_end(Bytes bytes)
{
    auto crlf = find(bytes, "\r\n\r\n", 0);
    auto lf = find(bytes, "\n\n", 0);
    if (crlf && (!lf || *crlf < *lf))
        return HeaderEnd{*crlf, 4};
    if (lf)
        return HeaderEnd{*lf, 2};
    return std::nullopt;
}

void read_part(Bytes bytes, HeaderEnd header_end, const std::function<void(const MultipartPart&)>& on_part)
{
    std::string headers = text_until_zero(bytes.first(header_end.at));

    MultipartPart part{{}, std::nullopt, "text/plain", bytes.subspan(header_end.at + header_end.separator)};
    bool named = false;
    std::string_view rest = headers;
    for (;;) {
        size_t newline = rest.find('\n');
        std::string_view line = strip(rest.substr(0, newline));
        if (starts_with_ignoring_case(line, "content-disposition:"))
            read_disposition(strip(line.substr(20)), part, named);
        else if (starts_with_ignoring_case(line, "content-type:"))
            part.content_type = std::string(strip(line.substr(13)));
        if (newline == std::string_view::npos)
            break;
        rest.remove_prefix(newline + 1);
    }
    if (named)
        on_part(part);
}

} // namespace

std::string_view view_until_zero(Bytes bytes)
{
    const auto* text = reinterpret_cast<const char*>(bytes.data());
    const void* zero = bytes.empty() ? nullptr : std::memchr(text, 0, bytes.size());
    return std::string_view(text, zero ? static_cast<size_t>(static_cast<const char*>(zero) - text) : bytes.size());
}

std::string text_until_zero(Bytes bytes) { return std::string(view_until_zero(bytes)); }

std::optional<std::string> find_boundary(std::string_view content_type)
{
    size_t at = content_type.find("boundary=");
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view boundary = content_type.substr(at + 9);
    boundary = strip(boundary.substr(0, boundary.find(';')));
    if (!boundary.empty() && boundary.front() == '"' && boundary.back() == '"')
        boundary = boundary.size() == 1 ? std::string_view() : boundary.substr(1, boundary.size() - 2);
    return std::string(boundary);
}

bool split_urlencoded(Bytes body, size_t max_pairs,
                      const std::function<void(const std::string&, const std::string&)>& on_pair)
{
    // A view, not a copy: a body refused for its pairs costs one pass over it.
    const std::string_view text = view_until_zero(body);
    // Counted first, so that a body of too many pairs costs no decoding and stores nothing.
    size_t pairs = 0;
    for (size_t at = 0; at < text.size();) {
        size_t ampersand = std::min(text.find('&', at), text.size());
        if (ampersand > at && ++pairs > max_pairs)
            return false;
        at = ampersand + 1;
    }
    std::string_view rest = text;
    while (!rest.empty()) {
        size_t ampersand = rest.find('&');
        std::string_view pair = rest.substr(0, ampersand);
        rest.remove_prefix(ampersand == std::string_view::npos ? rest.size() : ampersand + 1);
        if (pair.empty())
            continue;
        size_t equals = pair.find('=');
        std::string name(pair.substr(0, equals));
        std::string value(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
        std::replace(name.begin(), name.end(), '+', ' ');
        std::replace(value.begin(), value.end(), '+', ' ');
        auto decoded_name = unescape(name);
        auto decoded_value = unescape(value);
        if (decoded_name && decoded_value)
            on_pair(*decoded_name, *decoded_value);
    }
    return true;
}

bool split_multipart(Bytes body, std::string_view boundary, size_t max_parts,
                     const std::function<void(const MultipartPart&)>& on_part)
{
    struct Piece {
        Bytes bytes;
        HeaderEnd header_end;
    };
    // The parts are all found before any is read, so that a body of too many stores nothing.
    std::vector<Piece> pieces;
    const size_t n = body.size();
    const std::string marker = "--" + std::string(boundary);
    size_t start = 0;
    while (start < n) {
        auto found = find(body, marker, start);
        if (!found)
            break;
        size_t part_begin = *found + marker.size();
        if (part_begin < n && body[part_begin] == '\r')
            ++part_begin;
        if (part_begin < n && body[part_begin] == '\n')
            ++part_begin;
        // The part ends at the next boundary, before the line break that leads to it.
        auto next = find(body, marker, part_begin);
        size_t part_end = next ? *next : n;
        if (next && part_end > 0 && body[part_end - 1] == '\n') {
            --part_end;
            if (part_end > 0 && body[part_end - 1] == '\r')
                --part_end;
        }
        if (part_begin < part_end) {
            Bytes bytes = body.subspan(part_begin, part_end - part_begin);
            // Only a part with headers can carry a field: the closing boundary's "--" and
            // what follows it is usually no such part.
            if (auto header_end = find_header_end(bytes)) {
                if (pieces.size() == max_parts)
                    return false;
                pieces.push_back({bytes, *header_end});
            }
        }
        // Always forward: part_end lies past the boundary just found.
        start = part_end;
    }
    for (const Piece& piece : pieces)
        read_part(piece.bytes, piece.header_end, on_part);
    return true;
}

} // namespace Harrowick::detail
