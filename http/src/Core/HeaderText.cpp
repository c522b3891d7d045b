/*
 * Implements the header-text helpers on string_view, so each result points into the caller's text
 * and nothing is copied.
 */
#include "HeaderText.hpp"

#include <glib.h>

namespace Harrowick::detail {

std::string_view trim(std::string_view text)
{
    constexpr std::string_view blanks = " \t";
    size_t start = text.find_first_not_of(blanks);
    if (start == std::string_view::npos)
        return {};
    // For "  a b " start is 2 and the last non-blank is at 4, giving length 3, which is "a b".
    return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

std::string_view take_until(std::string_view& text, char separator)
{
    size_t at = text.find(separator);
    std::string_view piece = text.substr(0, at);
    // With no separator the whole text is the piece and text becomes empty, so a loop over
    // take_until stops.
    text = at == std::string_view::npos ? std::string_view{} : text.substr(at + 1);
    return piece;
}

bool same_ignoring_case(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && g_ascii_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace Harrowick::detail
