#pragma once
// One link of a request's chain of components: next() runs the component of this link
// with the following link as its continuation.

#include <memory>

#include <Quorvale/Object.hpp>

#include "../Forward.hpp"
#include "PipelineComponent.hpp"
#include "Task.hpp"

namespace Harrowick {

class PipelineContext : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("HarrowickPipelineContext", Quorvale::Object)

    // The last link has no component and no following link. A null `http_context` logs
    // "http_context != NULL".
    PipelineContext(std::shared_ptr<HttpContext> http_context, std::shared_ptr<PipelineComponent> next_component,
                    std::shared_ptr<PipelineContext> next_context);

    // A new link; a null `http_context` logs "http_context != NULL" and gives null.
    static std::shared_ptr<PipelineContext> create(std::shared_ptr<HttpContext> http_context,
                                                   std::shared_ptr<PipelineComponent> next_component,
                                                   std::shared_ptr<PipelineContext> next_context);

    // The response of the rest of the chain, or its error unchanged; on the last link,
    // PipelineError END_OF_PIPELINE_REACHED "No more components in pipeline". A link
    // without an HttpContext logs "http_context != NULL" and gives null, calling nothing.
    Task<std::shared_ptr<HttpResult>> next();

    const std::shared_ptr<HttpContext>& get_http_context() const noexcept { return http_context_; }

private:
    std::shared_ptr<PipelineComponent> next_component_;
    std::shared_ptr<PipelineContext> next_context_;
    std::shared_ptr<HttpContext> http_context_;
};

} // namespace Harrowick
