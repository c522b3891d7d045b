#pragma once
// The object an application builds first and runs last: it chooses the port, owns the
// dependency-injection container, the request pipeline over it and the HTTP server, and
// registers services, pipeline components, endpoints and modules with the right
// lifecycle, alias and metadata.
//
// Pipeline components run in registration order; run() appends the endpoint router
// last. Every operation here is meant for the main thread, during start-up.

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>

#include <Quorvale/Object.hpp>
#include <Wendrift/Container.hpp>
#include <Wendrift/Delegates.hpp>
#include <Wendrift/Registration.hpp>
#include <Wendrift/Scope.hpp>

#include "../Endpoints/Endpoint.hpp"
#include "../Endpoints/EndpointRoute.hpp"
#include "../Log.hpp"
#include "../Server/Server.hpp"
#include "Pipeline.hpp"
#include "PipelineComponent.hpp"

namespace Harrowick {

class WebApplication : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("HarrowickWebApplication", Quorvale::Object)

    template <class T> using Factory = Wendrift::TypedFactoryDelegate<T>;
    using RegistrationPtr = std::shared_ptr<Wendrift::Registration>;

    // The port given, else HARROWICK_PORT read as atoi reads it, else 8080; a port
    // outside 0 to 65535 is IOError INVALID_ARGUMENT. Writes
    // "[Harrowick] Web application using port <port>" to standard error.
    explicit WebApplication(std::optional<int32_t> port = std::nullopt);

    const std::shared_ptr<Wendrift::Container>& get_container() const noexcept { return container_; }
    int32_t get_port() const noexcept { return port_; }
    const std::shared_ptr<Server>& get_server() const noexcept { return server_; }

    template <Wendrift::ObjectClass T> RegistrationPtr add_transient(Factory<T> factory = nullptr)
    {
        return container_->register_transient<T>(std::move(factory));
    }
    template <Wendrift::ObjectClass T> RegistrationPtr add_scoped(Factory<T> factory = nullptr)
    {
        return container_->register_scoped<T>(std::move(factory));
    }
    template <Wendrift::ObjectClass T> RegistrationPtr add_singleton(Factory<T> factory = nullptr)
    {
        return container_->register_singleton<T>(std::move(factory));
    }
    template <Wendrift::ObjectClass T> RegistrationPtr add_startup(Factory<T> factory = nullptr)
    {
        return container_->register_startup<T>(std::move(factory));
    }

    // A pipeline component, placed after those registered before it.
    template <std::derived_from<PipelineComponent> T> RegistrationPtr add_component(Factory<T> factory = nullptr)
    {
        return component(add_scoped<T>(std::move(factory)));
    }
    template <std::derived_from<PipelineComponent> T>
    RegistrationPtr add_singleton_component(Factory<T> factory = nullptr)
    {
        return component(add_singleton<T>(std::move(factory)));
    }
    template <std::derived_from<PipelineComponent> T> RegistrationPtr add_startup_component(Factory<T> factory = nullptr)
    {
        return component(add_startup<T>(std::move(factory)));
    }

    // An endpoint for the requests `route` matches; a null route logs "route != NULL"
    // and registers nothing.
    template <std::derived_from<Endpoint> T>
    RegistrationPtr add_endpoint(std::shared_ptr<EndpointRoute> route, Factory<T> factory = nullptr)
    {
        if (!detail::require(route != nullptr, "Harrowick::WebApplication::add_endpoint", "route != NULL"))
            return nullptr;
        return endpoint(add_scoped<T>(std::move(factory)), std::move(route));
    }
    template <std::derived_from<Endpoint> T>
    RegistrationPtr add_singleton_endpoint(std::shared_ptr<EndpointRoute> route, Factory<T> factory = nullptr)
    {
        if (!detail::require(route != nullptr, "Harrowick::WebApplication::add_singleton_endpoint", "route != NULL"))
            return nullptr;
        return endpoint(add_singleton<T>(std::move(factory)), std::move(route));
    }
    template <std::derived_from<Endpoint> T>
    RegistrationPtr add_startup_endpoint(std::shared_ptr<EndpointRoute> route, Factory<T> factory = nullptr)
    {
        if (!detail::require(route != nullptr, "Harrowick::WebApplication::add_startup_endpoint", "route != NULL"))
            return nullptr;
        return endpoint(add_startup<T>(std::move(factory)), std::move(route));
    }

    // Registers the module as a singleton, creates it and lets it register its
    // components; its failure passes on.
    template <std::derived_from<Wendrift::Module> T> RegistrationPtr add_module(Factory<T> factory = nullptr)
    {
        return container_->register_module<T>(std::move(factory));
    }

    // Compresses responses: the gzip, zstd and brotli compressors, with their defaults, as
    // pipeline components in that order, so brotli is the innermost and the first coding
    // of brotli, zstd and gzip that the client accepts encodes a response.
    void use_compression();

    // A new T made in a transient scope of its own, in which it can inject anything
    // registered here and this application.
    template <Wendrift::ObjectClass T>
        requires std::is_default_constructible_v<T>
    std::shared_ptr<T> configure_with()
    {
        auto scope = container_->create_transient_scope();
        scope->register_local_scoped<WebApplication>(
            [self = shared_from(this)](const std::shared_ptr<Wendrift::Scope>&) { return self; });
        auto registration = scope->register_local_transient<T>();
        return std::dynamic_pointer_cast<T>(scope->resolve_registration(registration));
    }

    // Appends the endpoint router, creates every startup service (its failure passes on,
    // and nothing is started), writes "[Harrowick] Intialised application in <n>ms" to
    // standard error and starts the server. Once only.
    void start();
    // start(), then the main loop for ever.
    void run();
    // Stops the server (for tests and embedding).
    void stop();

private:
    static RegistrationPtr component(const RegistrationPtr& registration);
    static RegistrationPtr endpoint(const RegistrationPtr& registration, std::shared_ptr<EndpointRoute> route);

    std::shared_ptr<Wendrift::Container> container_;
    int32_t port_;
    std::shared_ptr<Server> server_;
    std::shared_ptr<Pipeline> pipeline_;
    bool started_ = false;
};

} // namespace Harrowick
