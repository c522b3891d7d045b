/*
 * Makes a context for a request; a null request is reported through require and gives a null
 * context rather than a context without a request.
 */
#include "Harrowick/Core/HttpContext.hpp"

#include "Harrowick/Log.hpp"

namespace Harrowick {

std::shared_ptr<HttpContext> HttpContext::create(std::shared_ptr<HttpRequest> request)
{
    if (!detail::require(request != nullptr, "Harrowick::HttpContext::create", "request != NULL"))
        return nullptr;
    return std::make_shared<HttpContext>(std::move(request));
}

} // namespace Harrowick
