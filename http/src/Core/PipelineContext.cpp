#include "Harrowick/Core/PipelineContext.hpp"

#include "Harrowick/Core/PipelineError.hpp"

namespace Harrowick {

Task<std::shared_ptr<HttpResult>> PipelineContext::next()
{
    if (!next_component_)
        throw PipelineError(PipelineError::Code::END_OF_PIPELINE_REACHED, "No more components in pipeline");
    auto self = shared_from(this);
    co_return co_await next_component_->process_request(http_context_, next_context_);
}

} // namespace Harrowick
