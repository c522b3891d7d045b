#pragma once
// A request handler that the router calls for the requests its route patterns match.

#include <memory>

#include <Quorvale/Object.hpp>

#include "../Core/Task.hpp"
#include "../Forward.hpp"

namespace Harrowick {

class RouteContext;

class Endpoint : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("HarrowickEndpoint", Quorvale::Object)

    virtual Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext> http_context,
                                                             std::shared_ptr<RouteContext> route_context) = 0;
};

} // namespace Harrowick
