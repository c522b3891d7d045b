#pragma once
// A response whose body is a text's bytes, with "Content-Type" "text/plain" (no charset);
// callers that need another type set the header again.

#include <string_view>

#include "HttpDataResult.hpp"

namespace Harrowick {

class HttpStringResult : public HttpDataResult {
public:
    QUORVALE_TYPE("HarrowickHttpStringResult", HttpDataResult)

    HttpStringResult(std::string_view str, StatusCode status);
};

} // namespace Harrowick
