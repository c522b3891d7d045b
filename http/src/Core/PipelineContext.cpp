/*
 * One link of a pipeline chain. It holds the request's HttpContext, the component to call, and the
 * link to hand that component as its own next step. Calling next on a link runs its component with
 * the context and the following link. The link with no component ends the chain by giving a task
 * that throws END_OF_PIPELINE_REACHED.
 */
#include "Harrowick/Core/PipelineContext.hpp"

#include "Harrowick/Core/PipelineError.hpp"
#include "Harrowick/Log.hpp"

namespace Harrowick {

namespace {

Task<std::shared_ptr<HttpResult>> end_of_pipeline()
{
    throw PipelineError(PipelineError::Code::END_OF_PIPELINE_REACHED, "No more components in pipeline");
    // This line is never reached. It only makes the function a coroutine of the task type, so the
    // throw happens inside the task's body.
    co_return nullptr;
}

// next gives this when the link lacks its HttpContext, so the caller gets a null result and the
// component is not called without a context.
Task<std::shared_ptr<HttpResult>> no_result() { co_return nullptr; }

} // namespace

PipelineContext::PipelineContext(std::shared_ptr<HttpContext> http_context,
                                 std::shared_ptr<PipelineComponent> next_component,
                                 std::shared_ptr<PipelineContext> next_context)
    : next_component_(std::move(next_component)), next_context_(std::move(next_context)),
      http_context_(std::move(http_context))
{
    detail::require(http_context_ != nullptr, "Harrowick::PipelineContext::PipelineContext", "http_context != NULL");
}

std::shared_ptr<PipelineContext> PipelineContext::create(std::shared_ptr<HttpContext> http_context,
                                                         std::shared_ptr<PipelineComponent> next_component,
                                                         std::shared_ptr<PipelineContext> next_context)
{
    if (!detail::require(http_context != nullptr, "Harrowick::PipelineContext::create", "http_context != NULL"))
        return nullptr;
    return std::make_shared<PipelineContext>(std::move(http_context), std::move(next_component),
                                             std::move(next_context));
}

// The component's own task, not one awaiting it: the link adds nothing to what it gives,
// and the component's frame holds the context and the following link it was given.
Task<std::shared_ptr<HttpResult>> PipelineContext::next()
{
    if (!detail::require(http_context_ != nullptr, "Harrowick::PipelineContext::next", "http_context != NULL"))
        return no_result();
    // This is the terminal link that Pipeline::run puts after the last component.
    if (!next_component_)
        return end_of_pipeline();
    return next_component_->process_request(http_context_, next_context_);
}

} // namespace Harrowick
