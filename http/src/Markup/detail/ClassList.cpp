/*
 * Splits a class attribute into entries at single separator characters, and joins entries back
 * with single blanks.
 */
#include "ClassList.hpp"

#include <glib.h>

namespace Harrowick::detail {

std::vector<std::string> split_classes(const std::optional<std::string>& class_attribute)
{
    std::vector<std::string> entries;
    if (!class_attribute)
        return entries;
    const std::string& text = *class_attribute;
    bool blank = true;
    for (char c : text)
        blank = blank && g_ascii_isspace(c);
    if (blank)
        return entries;

    // Every separator ends an entry, so "a  b" gives "a", "", "b" and a trailing blank adds a
    // final empty entry.
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find_first_of(" \t\n\r", start);
        entries.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return entries;
        start = end + 1;
    }
}

std::string join_classes(const std::vector<std::string>& entries)
{
    std::string joined;
    for (const auto& entry : entries) {
        // The first entry is recognised by address, so no blank precedes it; an empty vector gives
        // "".
        if (&entry != &entries.front())
            joined += ' ';
        joined += entry;
    }
    return joined;
}

} // namespace Harrowick::detail
