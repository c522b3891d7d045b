/*
 * Maps an HTTP method name to its Method value by scanning a fixed table of nine names, compared
 * byte for byte, so "get" or " GET" is not recognised.
 */
#include "Harrowick/Core/Method.hpp"

#include <array>
#include <utility>

namespace Harrowick {

Method method_from_string(std::string_view text) noexcept
{
    static constexpr std::array<std::pair<std::string_view, Method>, 9> names{{
        {"GET", Method::GET},
        {"HEAD", Method::HEAD},
        {"OPTIONS", Method::OPTIONS},
        {"TRACE", Method::TRACE},
        {"PUT", Method::PUT},
        {"DELETE", Method::DELETE},
        {"POST", Method::POST},
        {"PATCH", Method::PATCH},
        {"CONNECT", Method::CONNECT},
    }};
    for (const auto& [name, method] : names)
        if (name == text)
            return method;
    // Any text that is not in the table, an empty one included, ends here.
    return Method::INVALID;
}

} // namespace Harrowick
