/*
 * Renders any bytes as a short quoted text for error messages.
 */
#include "detail/Quoting.hpp"

#include <cstdio>

namespace Quorvale::Json::detail {

namespace {

constexpr size_t shown_length = 40;

} // namespace

std::string quoted(std::string_view text)
{
    std::string result = "\"";
    for (const char c : text.substr(0, shown_length)) {
        const auto byte = static_cast<unsigned char>(c);
        // Quotes and backslashes are escaped too, so the result's own quoting and escapes stay
        // unambiguous.
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
            result += c;
        } else {
            char escape[5];
            // Five bytes hold the backslash, the x, two hex digits and the terminator.
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            result += escape;
        }
    }
    result += '"';
    // Only text longer than 40 bytes gets "..."; text of exactly 40 bytes is shown whole without
    // it.
    return text.size() > shown_length ? result + "..." : result;
}

} // namespace Quorvale::Json::detail
