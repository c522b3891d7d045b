#include "Harrowick/Data/FormDataParser.hpp"

#include <glib.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "../Core/ByteChunk.hpp"
#include "Harrowick/Core/IOError.hpp"
#include "Harrowick/Log.hpp"

namespace Harrowick {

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

// The bytes as text, ending at the first zero byte.
std::string text_of(Bytes bytes)
{
    auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    return std::string(bytes.begin(), end);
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

// The parameters of a Content-Disposition value, found by name (so that "name" never
// matches inside "filename"). A quoted value runs to the next double quote; one without
// its closing quote, or an empty value, leaves what was found before.
void read_disposition(std::string_view disposition, std::optional<std::string>& name,
                      std::optional<std::string>& filename)
{
    while (!disposition.empty()) {
        // The end of this parameter: the first ";" outside double quotes.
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
        if (key.size() == 4 && starts_with_ignoring_case(key, "name"))
            name = std::string(value);
        else if (key.size() == 8 && starts_with_ignoring_case(key, "filename"))
            filename = std::string(value);
    }
}

void parse_part(Bytes part, FormData& form)
{
    // The headers end at the first blank line, written with either line ending.
    auto crlf = find(part, "\r\n\r\n", 0);
    auto lf = find(part, "\n\n", 0);
    size_t header_end;
    size_t separator;
    if (crlf && (!lf || *crlf < *lf)) {
        header_end = *crlf;
        separator = 4;
    } else if (lf) {
        header_end = *lf;
        separator = 2;
    } else {
        return;
    }
    std::string headers = text_of(part.first(header_end));
    Bytes content = part.subspan(header_end + separator);

    std::string content_type = "text/plain";
    std::optional<std::string> name;
    std::optional<std::string> filename;
    std::string_view rest = headers;
    while (true) {
        size_t newline = rest.find('\n');
        std::string_view line = strip(rest.substr(0, newline));
        if (starts_with_ignoring_case(line, "content-disposition:"))
            read_disposition(strip(line.substr(20)), name, filename);
        else if (starts_with_ignoring_case(line, "content-type:"))
            content_type = std::string(strip(line.substr(13)));
        if (newline == std::string_view::npos)
            break;
        rest.remove_prefix(newline + 1);
    }

    if (!name)
        return;
    if (filename)
        form.add_file(std::make_shared<FileUpload>(*name, *filename, content_type, content));
    else
        form.add_field(*name, text_of(content));
}

// The whole body, refused as soon as it grows past `limit`.
Task<std::vector<uint8_t>> read_body(std::shared_ptr<AsyncInput> pipe, size_t limit)
{
    std::vector<uint8_t> body;
    for (;;) {
        auto block = co_await pipe->read();
        if (!block)
            break;
        detail::append_bytes(*block, body);
        if (body.size() > limit)
            throw IOError(IOError::Code::MESSAGE_TOO_LARGE,
                          "Form body refused: it is larger than the limit of " + std::to_string(limit) + " bytes");
    }
    co_return body;
}

} // namespace

std::string FormDataParser::extract_boundary(std::string_view content_type)
{
    size_t at = content_type.find("boundary=");
    if (at == std::string_view::npos)
        throw IOError(IOError::Code::INVALID_ARGUMENT, "No boundary found in multipart content type");
    std::string_view boundary = content_type.substr(at + 9);
    boundary = strip(boundary.substr(0, boundary.find(';')));
    if (!boundary.empty() && boundary.front() == '"' && boundary.back() == '"')
        boundary = boundary.size() == 1 ? std::string_view() : boundary.substr(1, boundary.size() - 2);
    return std::string(boundary);
}

std::shared_ptr<FormData> FormDataParser::parse_urlencoded_bytes(Bytes body)
{
    auto form = std::make_shared<FormData>();
    std::string text = text_of(body);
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
            form->add_field(*decoded_name, *decoded_value);
    }
    return form;
}

std::shared_ptr<FormData> FormDataParser::parse_multipart_bytes(Bytes body, std::string_view boundary)
{
    auto form = std::make_shared<FormData>();
    const size_t n = body.size();
    if (n == 0) {
        detail::warning("FormDataParser:171: Empty body received in multipart parser");
        return form;
    }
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
        auto next = find(body, marker, part_begin);
        size_t part_end = next ? *next : n;
        if (next && part_end > 0 && body[part_end - 1] == '\n') {
            --part_end;
            if (part_end > 0 && body[part_end - 1] == '\r')
                --part_end;
        }
        if (part_begin < part_end)
            parse_part(body.subspan(part_begin, part_end - part_begin), *form);
        start = part_end;
    }
    return form;
}

Task<std::shared_ptr<FormData>> FormDataParser::parse(std::shared_ptr<AsyncInput> pipe,
                                                      std::string content_type_header, size_t limit)
{
    if (!detail::require(pipe != nullptr, "Harrowick::FormDataParser::parse", "pipe != NULL"))
        co_return nullptr;
    if (content_type_header.find("multipart/form-data") != std::string::npos)
        co_return co_await parse_multipart(std::move(pipe), extract_boundary(content_type_header), limit);
    if (content_type_header.find("application/x-www-form-urlencoded") != std::string::npos)
        co_return co_await parse_urlencoded(std::move(pipe), limit);
    throw IOError(IOError::Code::NOT_SUPPORTED, "Unsupported content type: " + content_type_header);
}

Task<std::shared_ptr<FormData>> FormDataParser::parse_urlencoded(std::shared_ptr<AsyncInput> pipe, size_t limit)
{
    if (!detail::require(pipe != nullptr, "Harrowick::FormDataParser::parse_urlencoded", "pipe != NULL"))
        co_return nullptr;
    auto body = co_await read_body(std::move(pipe), limit);
    co_return parse_urlencoded_bytes(body);
}

Task<std::shared_ptr<FormData>> FormDataParser::parse_multipart(std::shared_ptr<AsyncInput> pipe,
                                                                std::string boundary, size_t limit)
{
    if (!detail::require(pipe != nullptr, "Harrowick::FormDataParser::parse_multipart", "pipe != NULL"))
        co_return nullptr;
    auto body = co_await read_body(std::move(pipe), limit);
    co_return parse_multipart_bytes(body, boundary);
}

} // namespace Harrowick
