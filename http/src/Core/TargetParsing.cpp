#include "TargetParsing.hpp"

#include <glib.h>

namespace Harrowick::detail {

namespace {

// The piece decoded, or "" when it does not decode.
std::string unescape(std::string_view piece)
{
    // Only escapes change or refuse a piece (and GLib reads it up to a zero byte): one
    // without either is its own decoding.
    if (piece.find_first_of(std::string_view("%\0", 2)) == std::string_view::npos)
        return std::string(piece);
    std::string text(piece);
    gchar* decoded = g_uri_unescape_string(text.c_str(), nullptr);
    if (!decoded)
        return {};
    std::string result(decoded);
    g_free(decoded);
    return result;
}

} // namespace

std::vector<std::string> decode_path(std::string_view target)
{
    std::string_view path = target.substr(0, target.find('?'));
    std::vector<std::string> segments;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string segment = unescape(path.substr(0, slash));
        if (!segment.empty())
            segments.push_back(std::move(segment));
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return segments;
}

std::string query_string_of(std::string_view target)
{
    size_t mark = target.find('?');
    if (mark == std::string_view::npos)
        return {};
    std::string_view rest = target.substr(mark + 1);
    return std::string(rest.substr(0, rest.find('?')));
}

} // namespace Harrowick::detail
