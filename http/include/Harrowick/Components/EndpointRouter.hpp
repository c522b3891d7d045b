#pragma once
// The last pipeline component: hands each request to the first endpoint registration
// whose route patterns match its path (registration order alone decides), or answers
// 404 "Not Found" itself. It registers the RouteContext in the request scope, resolves
// the endpoint there and returns whatever the endpoint answers; it never calls next().
//
// Made by the container in each request scope, which it holds weakly, so that the scope
// it lives in is freed after its request.

#include <memory>

#include <Wendrift/Scope.hpp>

#include "../Core/PipelineComponent.hpp"

namespace Harrowick {

class EndpointRouter : public PipelineComponent {
public:
    QUORVALE_TYPE("HarrowickEndpointRouter", PipelineComponent)

    // Injects the scope it is made in: outside a creation the process ends.
    EndpointRouter();

    Task<std::shared_ptr<HttpResult>> process_request(std::shared_ptr<HttpContext> http_context,
                                                      std::shared_ptr<PipelineContext> pipeline_context) override;

private:
    std::weak_ptr<Wendrift::Scope> current_scope_;
};

} // namespace Harrowick
