/*
 * Answers action requests by reading the component ID and the action from the route and having the
 * path provider resolve the component in the request's scope. It then runs the action and returns
 * the component's rendering as the response.
 */
#include "Velt/ComponentEndpoint.hpp"

#include <Harrowick/Core/HttpStringResult.hpp>
#include <Quorvale/Quorvale.hpp>
#include <Wendrift/Inject.hpp>

#include "Velt/Component.hpp"
#include "Velt/Log.hpp"
#include "Velt/PathProvider.hpp"
#include "detail/Scopes.hpp"

namespace Velt {

using Harrowick::HttpStringResult;
using Harrowick::StatusCode;

ComponentEndpoint::ComponentEndpoint()
    : component_uri_provider_(Wendrift::inject<PathProvider>()), scope_(Wendrift::inject<Wendrift::Scope>())
{
}

Harrowick::Task<std::shared_ptr<Harrowick::HttpResult>>
ComponentEndpoint::handle_request(std::shared_ptr<Harrowick::HttpContext> http_context,
                                  std::shared_ptr<Harrowick::RouteContext> route_context)
{
    constexpr const char* function = "Velt::ComponentEndpoint::handle_request";
    if (!detail::require(http_context != nullptr, function, "http_context != NULL")
        || !detail::require(route_context != nullptr, function, "route_context != NULL"))
        co_return nullptr;

    const auto& parameters = route_context->get_mapped_parameters();
    // A request missing either route parameter gets 400.
    auto id = parameters->try_get("component-id");
    if (!id)
        co_return std::make_shared<HttpStringResult>("Missing component ID", StatusCode::BAD_REQUEST);
    auto action = parameters->try_get("action");
    if (!action)
        co_return std::make_shared<HttpStringResult>("Missing action", StatusCode::BAD_REQUEST);

    auto component = component_uri_provider_->get_component_instance(
        *id, detail::scope_of(scope_, "Velt.ComponentEndpoint"));
    // An ID this process's path provider never issued resolves to nothing and gets 404.
    if (!component)
        co_return std::make_shared<HttpStringResult>("Invalid component ID", StatusCode::NOT_FOUND);
    // The action runs before rendering, so its changes to the component's document appear in the
    // response.
    co_await component->handle_action(*action);
    co_return co_await component->to_result();
}

} // namespace Velt
