#pragma once
// Texts shown in messages.

#include <string>
#include <string_view>

namespace Quorvale::Json::detail {

// `text` in double quotes, printable ASCII as it is and every other byte (quotes and
// backslashes too) as \xNN, cut short after 40 bytes: safe to print whatever it holds.
std::string quoted(std::string_view text);

} // namespace Quorvale::Json::detail
