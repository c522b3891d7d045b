#pragma once
// A component that is also an endpoint: the router finds it by its route, and it answers
// with itself rendered inside every page template whose route prefix matches the
// matched route, outermost template first (by rank, then registration order), each
// document nested into the previous one's velt-template-outlet elements, the page
// innermost. The response carries the page's status, not a template's.
//
// Pages are registered per request (scoped endpoints) or transient; rendered through
// to_result() (as the action endpoint does) a page comes without its templates.

#include <memory>

#include <Harrowick/Endpoints/Endpoint.hpp>
#include <Harrowick/Endpoints/RouteContext.hpp>
#include <Wendrift/Forward.hpp>

#include "Component.hpp"

namespace Velt {

class PageComponent : public Component, public Harrowick::Endpoint {
public:
    QUORVALE_TYPE("VeltPageComponent", Component, Harrowick::Endpoint)

    // Throws the first failure: a template registration that cannot be resolved, or a
    // template or the page that fails to render.
    Harrowick::Task<std::shared_ptr<Harrowick::HttpResult>>
    handle_request(std::shared_ptr<Harrowick::HttpContext> http_context,
                   std::shared_ptr<Harrowick::RouteContext> route_context) override;

protected:
    // Injects the scope that creates the page: call only while the container creates it.
    PageComponent();

private:
    // Weak: a page made for a request is cached in the request's scope.
    std::weak_ptr<Wendrift::Scope> scope_;
};

} // namespace Velt
