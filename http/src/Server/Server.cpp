#include "Harrowick/Server/Server.hpp"

#include <glib.h>

#include "Harrowick/Core/IOError.hpp"
#include "ServerCore.hpp"

namespace Harrowick {

namespace {

uint16_t checked_port(int32_t port)
{
    if (port < 0 || port > 65535)
        throw IOError(IOError::Code::INVALID_ARGUMENT,
                      "Port " + std::to_string(port) + " is outside the range 0 to 65535");
    return static_cast<uint16_t>(port);
}

} // namespace

Server::Server(int32_t port, std::shared_ptr<Pipeline> pipeline)
    : port_(port), core_(std::make_shared<detail::ServerCore>(checked_port(port), std::move(pipeline)))
{
}

Server::~Server() { core_->stop(); }

void Server::start() { core_->start(bind_address_, upload_limit_); }

void Server::run()
{
    start();
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
}

void Server::stop() { core_->stop(); }

uint16_t Server::get_bound_port() const { return core_->bound_port(); }

size_t Server::count_request_contexts() const { return core_->count_requests(); }

size_t Server::count_response_contexts() const { return core_->count_responses(); }

} // namespace Harrowick
