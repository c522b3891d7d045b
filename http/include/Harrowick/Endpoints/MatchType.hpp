#pragma once
// How the route a filesystem resource serves ends: "/**" (everything below), "/*", or
// anything else (one fixed file).

namespace Harrowick {

enum class MatchType {
    EXACT = 0,
    SHALLOW = 1,
    DEEP = 2,
};

} // namespace Harrowick
