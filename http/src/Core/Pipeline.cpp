/*
 * Runs one request through the pipeline components registered in a dependency container. Each run
 * opens a fresh container scope and registers the request's HttpContext in it. It then resolves
 * every PipelineComponent there and links them into a chain of PipelineContext objects, and awaits
 * the first link for the result.
 */
#include "Harrowick/Core/Pipeline.hpp"

#include <vector>

#include <Quorvale/Quorvale.hpp>
#include <Wendrift/Wendrift.hpp>

#include "Harrowick/Core/HttpContext.hpp"
#include "Harrowick/Core/PipelineContext.hpp"
#include "Harrowick/Core/PipelineError.hpp"
#include "Harrowick/Log.hpp"

namespace Harrowick {

// A container given as the argument wins. Without one, the container found by try_inject is kept,
// and with neither the require check fails.
Pipeline::Pipeline(std::shared_ptr<Wendrift::Container> container)
    : container_(Wendrift::try_inject<Wendrift::Container>())
{
    if (container)
        container_ = std::move(container);
    detail::require(container_ != nullptr, "Harrowick::Pipeline::Pipeline", "container != NULL");
}

std::shared_ptr<Pipeline> Pipeline::create(std::shared_ptr<Wendrift::Container> container)
{
    if (!detail::require(container != nullptr, "Harrowick::Pipeline::create", "container != NULL"))
        return nullptr;
    return std::make_shared<Pipeline>(std::move(container));
}

Task<std::shared_ptr<HttpResult>> Pipeline::run(std::shared_ptr<HttpContext> context)
{
    constexpr const char* function = "Harrowick::Pipeline::run";
    if (!detail::require(context != nullptr, function, "context != NULL") ||
        !detail::require(container_ != nullptr, function, "container != NULL"))
        co_return nullptr;
    auto self = shared_from(this);
    std::shared_ptr<HttpResult> result;
    {
        // Everything of the request lives in this block, so that it is released when the
        // chain finishes, with an error as well.
        auto scope = container_->create_scope();
        scope->register_local_scoped<HttpContext>([context](const std::shared_ptr<Wendrift::Scope>&) { return context; });
        // The list order is the chain order: components[0] is the first to process the request.
        std::vector<std::shared_ptr<PipelineComponent>> components = scope->resolve_all_list<PipelineComponent>();
        if (components.empty())
            throw PipelineError(PipelineError::Code::NO_COMPONENTS, "No components in pipeline");
        auto link = std::make_shared<PipelineContext>(context, nullptr, nullptr);
        // The chain is built from the last component back, so each link points at the one after
        // it. With components A and B, the chain is A, then B, then the terminal link with no
        // component, which throws END_OF_PIPELINE_REACHED if B calls next on it.
        for (size_t i = components.size(); i-- > 0;)
            link = std::make_shared<PipelineContext>(context, components[i], link);
        result = co_await link->next();
    }
    co_return result;
}
} // namespace Harrowick
