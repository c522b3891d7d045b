/*
 * Ends the pipeline by handing the request to an Endpoint chosen by path. It looks through the
 * Endpoint registrations of the current Wendrift scope and takes the first one whose EndpointRoute
 * metadata matches the path segments. A RouteContext for that match is registered in the scope,
 * and the endpoint is resolved and runs the request. When nothing matches, the answer is a 404 and
 * no endpoint runs.
 */
#include "Harrowick/Components/EndpointRouter.hpp"

#include <Quorvale/Quorvale.hpp>
#include <Wendrift/Wendrift.hpp>

#include "Harrowick/Core/HttpContext.hpp"
#include "Harrowick/Core/HttpRequest.hpp"
#include "Harrowick/Core/HttpStringResult.hpp"
#include "Harrowick/Endpoints/Endpoint.hpp"
#include "Harrowick/Endpoints/EndpointRoute.hpp"
#include "Harrowick/Endpoints/RouteContext.hpp"
#include "Harrowick/Log.hpp"

namespace Harrowick {

// The scope is held weakly and is taken at construction from the injector.
EndpointRouter::EndpointRouter() : current_scope_(Wendrift::inject<Wendrift::Scope>()) {}

Task<std::shared_ptr<HttpResult>> EndpointRouter::process_request(std::shared_ptr<HttpContext> http_context,
                                                                  std::shared_ptr<PipelineContext> pipeline_context)
{
    constexpr const char* function = "Harrowick::EndpointRouter::process_request";
    if (!detail::require(http_context != nullptr, function, "http_context != NULL") ||
        !detail::require(pipeline_context != nullptr, function, "pipeline_context != NULL"))
        co_return nullptr;
    // The pipeline holds the scope while the request runs.
    auto scope = current_scope_.lock();
    const std::vector<std::string>& path = http_context->get_request()->get_path_segments();

    // Registration order alone decides: the first registration with a matching route.
    std::shared_ptr<EndpointRoute> route;
    auto matches = [&path](const EndpointRoute& candidate) { return candidate.matches(path); };
    // The lambda also stores the matching route, so the route found for the chosen registration is
    // kept.
    auto routed = [&](const Wendrift::Registration& registration) {
        route = registration.find_metadata<EndpointRoute>(matches);
        return route != nullptr;
    };
    auto chosen = scope->find_registration(Quorvale::type_of<Endpoint>(), routed);
    if (!chosen)
        co_return std::make_shared<HttpStringResult>("Not Found", StatusCode::NOT_FOUND);

    auto route_context = std::make_shared<RouteContext>(std::move(route), path);
    // RouteContext is registered before the endpoint is resolved, so the endpoint can be given it
    // when it is built.
    scope->register_local_scoped<RouteContext>(
        [route_context](const std::shared_ptr<Wendrift::Scope>&) { return route_context; });
    auto endpoint = scope->resolve_registration<Endpoint>(chosen);
    // The endpoint's result becomes the response, and nothing after this component in the pipeline
    // runs.
    co_return co_await endpoint->handle_request(std::move(http_context), std::move(route_context));
}

} // namespace Harrowick
