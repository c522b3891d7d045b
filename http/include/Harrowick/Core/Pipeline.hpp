#pragma once
// Turns one request into one response: each run opens a fresh request scope of the
// container, makes the request's HttpContext resolvable in it, resolves every
// PipelineComponent in registration order, chains them and awaits the first. The scope,
// and every scoped instance of the request, is released when the run finishes.
//
// A run starts on the thread that calls it (the server's polling thread) and goes on on
// the main context after its first wait; runs of different requests overlap. The
// pipeline neither catches nor logs: a component's error is the run's error.

#include <memory>

#include <Quorvale/Object.hpp>
#include <Wendrift/Container.hpp>

#include "../Forward.hpp"
#include "Task.hpp"

namespace Harrowick {

class Pipeline : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("HarrowickPipeline", Quorvale::Object)

    // Runs over `container`. Made by a container, without one, it takes the container it
    // is made in; left without any, it logs "container != NULL".
    explicit Pipeline(std::shared_ptr<Wendrift::Container> container);

    // A new pipeline; a null container logs "container != NULL" and gives null.
    static std::shared_ptr<Pipeline> create(std::shared_ptr<Wendrift::Container> container);

    // The response of the chain, or its error; PipelineError NO_COMPONENTS "No components
    // in pipeline" when none is registered. A null context, or a pipeline without a
    // container, logs the failed check and gives null.
    Task<std::shared_ptr<HttpResult>> run(std::shared_ptr<HttpContext> context);

    const std::shared_ptr<Wendrift::Container>& get_container() const noexcept { return container_; }
    // Set while the application is configured, before any run.
    void set_container(std::shared_ptr<Wendrift::Container> container) { container_ = std::move(container); }

private:
    std::shared_ptr<Wendrift::Container> container_;
};

} // namespace Harrowick
