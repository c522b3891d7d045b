#pragma once
// Binds the request pipeline to libmicrohttpd: one internal polling thread accepts
// connections, turns each request into an HttpRequest, starts the pipeline while the
// body may still be arriving and streams the response back; every asynchronous
// completion runs on the GLib main loop of the thread that runs the server.
//
// Threads and locks are described in docs/design.md ("The HTTP framework"). The
// libmicrohttpd types stay inside the library.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <Quorvale/Object.hpp>

#include "../Forward.hpp"

namespace Harrowick {

class Pipeline;

namespace detail {
class ServerCore;
}

class Server : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("HarrowickServer", Quorvale::Object)

    // Unread request body a connection may queue before it waits for the handler.
    static constexpr size_t default_upload_limit = 1024 * 1024;
    // Seconds without a byte from or to the client after which a connection is closed.
    static constexpr unsigned default_connection_timeout = 60;

    // IOError INVALID_ARGUMENT when the port is outside 0 to 65535 (0 takes any free port).
    // Without a pipeline it logs the precondition critical and never serves.
    Server(int32_t port, std::shared_ptr<Pipeline> pipeline);
    // Stops the daemon if it runs.
    ~Server() override;

    // Settings taken by start(): the IPv4 address to listen on ("" for every interface),
    // the bound on unread request body per request, and the idle time after which a
    // connection is closed (0 for never). A connection waiting for its handler or for
    // the next part of its response is not idle.
    void set_bind_address(std::string address) { bind_address_ = std::move(address); }
    void set_upload_limit(size_t bytes) { upload_limit_ = bytes; }
    void set_connection_timeout(unsigned seconds) { connection_timeout_ = seconds; }

    // Starts the daemon; a daemon that cannot start ends the process with
    // "Server:115: Failed to start daemon". Raises the process's soft limit of open files
    // to its hard limit. Without a pipeline it logs the precondition critical and returns.
    void start();
    // Starts the daemon and runs a main loop on the default main context for ever; returns
    // at once, after the critical, without a pipeline.
    void run();
    // Ends every connection and stops the daemon. Completions already posted to the main
    // context still run there.
    void stop();

    int32_t get_port() const noexcept { return port_; }
    // The port the daemon listens on (the one chosen for port 0); 0 before start().
    uint16_t get_bound_port() const;

    // The live request and response contexts: connections not yet answered, and
    // responses not yet sent whole or dropped.
    size_t count_request_contexts() const;
    size_t count_response_contexts() const;

private:
    int32_t port_;
    std::string bind_address_;
    size_t upload_limit_ = default_upload_limit;
    unsigned connection_timeout_ = default_connection_timeout;
    std::shared_ptr<detail::ServerCore> core_;
};

} // namespace Harrowick
