#include "Harrowick/Core/PipelineContext.hpp"

#include "Harrowick/Core/PipelineError.hpp"

namespace Harrowick {

namespace {

Task<std::shared_ptr<HttpResult>> end_of_pipeline()
{
    throw PipelineError(PipelineError::Code::END_OF_PIPELINE_REACHED, "No more components in pipeline");
    co_return nullptr;
}

} // namespace

// The component's own task, not one awaiting it: the link adds nothing to what it gives,
// and the component's frame holds the context and the following link it was given.
Task<std::shared_ptr<HttpResult>> PipelineContext::next()
{
    if (!next_component_)
        return end_of_pipeline();
    return next_component_->process_request(http_context_, next_context_);
}

} // namespace Harrowick
