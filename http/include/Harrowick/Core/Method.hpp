#pragma once
// The request methods that a request carries and that route patterns list.

#include <string_view>

namespace Harrowick {

enum class Method {
    GET = 0,
    HEAD = 1,
    OPTIONS = 2,
    TRACE = 3,
    PUT = 4,
    DELETE = 5,
    POST = 6,
    PATCH = 7,
    CONNECT = 8,
    INVALID = 9,
};

// The method named exactly (case-sensitively) by `text`; INVALID for any other text.
Method method_from_string(std::string_view text) noexcept;

} // namespace Harrowick
