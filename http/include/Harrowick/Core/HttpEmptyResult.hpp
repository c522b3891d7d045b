#pragma once
// A response with a status and no body: length 0, never compressed.

#include "HttpResult.hpp"

namespace Harrowick {

class HttpEmptyResult : public HttpResult {
public:
    QUORVALE_TYPE("HarrowickHttpEmptyResult", HttpResult)

    explicit HttpEmptyResult(StatusCode status);

    // Writes nothing.
    Task<void> send_body(std::shared_ptr<AsyncOutput> output) override;
};

} // namespace Harrowick
