#pragma once
// The class list of an element: its class attribute split at blanks, tabs, line feeds
// and carriage returns, empty entries included.

#include <optional>
#include <string>
#include <vector>

namespace Harrowick::detail {

// The entries of `class_attribute`; none when it is absent or only white space.
std::vector<std::string> split_classes(const std::optional<std::string>& class_attribute);
// The entries joined by single blanks.
std::string join_classes(const std::vector<std::string>& entries);

} // namespace Harrowick::detail
