#pragma once
// The per-request context that carries the request through the pipeline, the router and
// the endpoints; the pipeline makes it resolvable in the request's scope.

#include <memory>

#include <Quorvale/Object.hpp>

#include "../Forward.hpp"

namespace Harrowick {

class HttpContext : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("HarrowickHttpContext", Quorvale::Object)

    // `request` must not be null: create() checks it.
    explicit HttpContext(std::shared_ptr<HttpRequest> request) : request_(std::move(request)) {}

    // A new context; a null request logs "request != NULL" as a critical and gives null.
    static std::shared_ptr<HttpContext> create(std::shared_ptr<HttpRequest> request);

    const std::shared_ptr<HttpRequest>& get_request() const noexcept { return request_; }

private:
    std::shared_ptr<HttpRequest> request_;
};

} // namespace Harrowick
