#pragma once
// The action endpoint, on "/_velt/com/{component-id}/{action}": creates a new object of
// the component class behind the identifier in the request's scope, runs the action on
// it and answers with its rendering alone (no page templates), with its own status.
// Registered scoped. Its start, up to the action's first wait, runs on the server's
// polling thread; the rest on the main thread.

#include <memory>

#include <Harrowick/Endpoints/Endpoint.hpp>
#include <Harrowick/Endpoints/RouteContext.hpp>
#include <Wendrift/Forward.hpp>

#include "Forward.hpp"

namespace Velt {

class ComponentEndpoint : public Harrowick::Endpoint {
public:
    QUORVALE_TYPE("VeltComponentEndpoint", Harrowick::Endpoint)

    // Injects the path provider and the scope that creates it: call only while the
    // container creates the object.
    ComponentEndpoint();

    // 400 "Missing component ID" or "Missing action" when the route gave no such
    // parameter; 404 "Invalid component ID" for an identifier this process did not issue.
    // A resolution, the action or the rendering that fails makes the request fail.
    Harrowick::Task<std::shared_ptr<Harrowick::HttpResult>>
    handle_request(std::shared_ptr<Harrowick::HttpContext> http_context,
                   std::shared_ptr<Harrowick::RouteContext> route_context) override;

private:
    std::shared_ptr<PathProvider> component_uri_provider_;
    // Weak: the endpoint is cached in the scope it holds.
    std::weak_ptr<Wendrift::Scope> scope_;
};

} // namespace Velt
