/*
 * Assembles and runs an HTTP application. The constructor fixes the port, then creates the
 * dependency container, a pipeline over it and a server over both. Components and endpoints are
 * registered on the container before start. start adds the endpoint router, initialises the
 * container and starts the server; run also blocks in a GLib main loop.
 */
#include "Harrowick/Core/WebApplication.hpp"

#include <glib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <Quorvale/Quorvale.hpp>
#include <Wendrift/Wendrift.hpp>

#include "Harrowick/Components/BrotliCompressor.hpp"
#include "Harrowick/Components/EndpointRouter.hpp"
#include "Harrowick/Components/GzipCompressor.hpp"
#include "Harrowick/Components/ZstdCompressor.hpp"
#include "Harrowick/Core/IOError.hpp"

namespace Harrowick {

namespace {

// The port given, else HARROWICK_PORT, else 8080, read as atoi reads it (leading blanks,
// a sign, the leading digits; none gives 0), then checked.
int32_t choose_port(std::optional<int32_t> given)
{
    if (given) {
        if (*given < 0 || *given > 65535)
            throw IOError(IOError::Code::INVALID_ARGUMENT,
                          "Port " + std::to_string(*given) + " is outside the range 0 to 65535");
        return *given;
    }
    const char* text = g_getenv("HARROWICK_PORT");
    // With no variable set, the text "8080" is parsed. "80x" gives 80, "abc" gives 0, and "70000"
    // gives 70000, which the range check below refuses.
    long long port = std::strtoll(text ? text : "8080", nullptr, 10);
    if (port < 0 || port > 65535)
        throw IOError(IOError::Code::INVALID_ARGUMENT, "Port " + std::string(text) +
                                                           " (from HARROWICK_PORT) is outside the range 0 to 65535");
    return static_cast<int32_t>(port);
}

} // namespace

WebApplication::WebApplication(std::optional<int32_t> port) : port_(choose_port(port))
{
    std::fprintf(stderr, "[Harrowick] Web application using port %i\n", port_);
    // The order matters: the pipeline needs the container, and the server needs the port and the
    // pipeline.
    container_ = Wendrift::Container::create();
    pipeline_ = std::make_shared<Pipeline>(container_);
    server_ = std::make_shared<Server>(port_, pipeline_);
}

WebApplication::RegistrationPtr WebApplication::component(const RegistrationPtr& registration)
{
    // A null registration passes through as null and is not registered.
    return registration ? registration->as<PipelineComponent>() : nullptr;
}

WebApplication::RegistrationPtr WebApplication::endpoint(const RegistrationPtr& registration,
                                                         std::shared_ptr<EndpointRoute> route)
{
    // The route is attached as EndpointRoute metadata before the registration is exposed as an
    // Endpoint.
    return registration ? registration->with_metadata<EndpointRoute>(std::move(route))->as<Endpoint>() : nullptr;
}

void WebApplication::use_compression()
{
    add_component<GzipCompressor>();
    add_component<ZstdCompressor>();
    add_component<BrotliCompressor>();
}

void WebApplication::start()
{
    // Only the first call acts. A second call would otherwise add another EndpointRouter and
    // initialise the container again.
    if (started_)
        return;
    started_ = true;
    // The router is registered here, after every component that was added before start.
    add_component<EndpointRouter>();
    auto begin = std::chrono::steady_clock::now();
    container_->initialise();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // The time is logged in whole milliseconds, truncated, so 1.9 ms prints as 1.
    std::fprintf(stderr, "[Harrowick] Intialised application in %ims\n", static_cast<int32_t>(seconds * 1000));
    server_->start();
}

void WebApplication::run()
{
    start();
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    // This blocks on the default main context until something quits this loop.
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
}

void WebApplication::stop() { server_->stop(); }

} // namespace Harrowick
