#pragma once
// Small readers of header values: lists split at a separator, blanks trimmed, names
// compared without regard to ASCII letter case.

#include <string_view>

namespace Harrowick::detail {

// `text` without its leading and trailing spaces and tabs.
std::string_view trim(std::string_view text);

// The text before the first `separator`, leaving the rest (after it) in `text`.
std::string_view take_until(std::string_view& text, char separator);

// Whether two names are equal once their ASCII letters are folded; every other byte,
// broken UTF-8 included, compares as it is.
bool same_ignoring_case(std::string_view a, std::string_view b);

} // namespace Harrowick::detail
