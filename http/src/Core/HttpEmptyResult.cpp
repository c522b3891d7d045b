/*
 * A result with Content-Length 0 whose send_body writes nothing; the constructor sets
 * DO_NOT_COMPRESS on it.
 */
#include "Harrowick/Core/HttpEmptyResult.hpp"

namespace Harrowick {

HttpEmptyResult::HttpEmptyResult(StatusCode status) : HttpResult(status, 0)
{
    set_flags(HttpResultFlag::DO_NOT_COMPRESS);
}

Task<void> HttpEmptyResult::send_body(std::shared_ptr<AsyncOutput>) { co_return; }

} // namespace Harrowick
