/*
 * A public server object that checks the port and pipeline, then passes start, stop and the
 * queries on to a shared ServerCore. Without a pipeline there is no core: start and run log the
 * missing pipeline and do nothing, stop does nothing, and the queries give zero.
 */
#include "Harrowick/Server/Server.hpp"

#include <glib.h>

#include "Harrowick/Core/IOError.hpp"
#include "Harrowick/Log.hpp"
#include "ServerCore.hpp"

namespace Harrowick {

namespace {

uint16_t checked_port(int32_t port)
{
    // -1 or 70000 throws before any core is made.
    if (port < 0 || port > 65535)
        throw IOError(IOError::Code::INVALID_ARGUMENT,
                      "Port " + std::to_string(port) + " is outside the range 0 to 65535");
    return static_cast<uint16_t>(port);
}

} // namespace

Server::Server(int32_t port, std::shared_ptr<Pipeline> pipeline) : port_(port)
{
    // The port is checked first, so a bad port throws even when the pipeline is missing too.
    uint16_t checked = checked_port(port);
    // Without a pipeline there is nothing to serve: no core, and start() refuses.
    if (detail::require(pipeline != nullptr, "Harrowick::Server::Server", "pipeline != NULL"))
        core_ = std::make_shared<detail::ServerCore>(checked, std::move(pipeline));
}

Server::~Server()
{
    // Destroying the server stops its core.
    if (core_)
        core_->stop();
}

void Server::start()
{
    // The bind address, upload limit and timeout held by this object are read only now, at start.
    if (detail::require(core_ != nullptr, "Harrowick::Server::start", "pipeline != NULL"))
        core_->start(bind_address_, upload_limit_, connection_timeout_);
}

void Server::run()
{
    if (!detail::require(core_ != nullptr, "Harrowick::Server::run", "pipeline != NULL"))
        return;
    start();
    // Blocks in a main loop on the default context; nothing here quits it, so run() returns only
    // if something else does.
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
}

void Server::stop()
{
    if (core_)
        core_->stop();
}

uint16_t Server::get_bound_port() const { return core_ ? core_->bound_port() : 0; }

size_t Server::count_request_contexts() const { return core_ ? core_->count_requests() : 0; }

size_t Server::count_response_contexts() const { return core_ ? core_->count_responses() : 0; }

} // namespace Harrowick
