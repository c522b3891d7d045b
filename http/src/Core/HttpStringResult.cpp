#include "Harrowick/Core/HttpStringResult.hpp"

namespace Harrowick {

HttpStringResult::HttpStringResult(std::string_view str, StatusCode status)
    : HttpDataResult(std::vector<uint8_t>(str.begin(), str.end()), status)
{
    // Not set_header: it hands out a reference to the object, which does not exist yet.
    get_headers()->set("Content-Type", "text/plain");
}

} // namespace Harrowick
