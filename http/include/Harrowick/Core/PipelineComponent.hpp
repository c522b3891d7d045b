#pragma once
// One stage of the request pipeline. A component does its part and hands the request on
// with `co_await pipeline_context->next()`, whose response it may pass on, replace or
// wrap; or it answers without calling next(), and the stages after it never run.

#include <memory>

#include <Quorvale/Object.hpp>

#include "../Forward.hpp"
#include "Task.hpp"

namespace Harrowick {

class PipelineContext;

class PipelineComponent : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("HarrowickPipelineComponent", Quorvale::Object)

    virtual Task<std::shared_ptr<HttpResult>> process_request(std::shared_ptr<HttpContext> http_context,
                                                              std::shared_ptr<PipelineContext> pipeline_context) = 0;
};

} // namespace Harrowick
