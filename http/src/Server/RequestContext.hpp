#pragma once
// The server's state for one request, from the moment its target is read until
// libmicrohttpd reports the request ended: the body queue, the HttpContext given to the
// pipeline, the pipeline's outcome, and the handshake that decides which thread answers.
//
// Its mutex guards the flags below and every suspend and resume of the connection made
// for the request, so that a resume never precedes its suspension and nothing touches a
// connection whose request has ended. Lock order: this mutex, then the body's lock.

#include <microhttpd.h>

#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include <Quorvale/Signal.hpp>

#include "Harrowick/Forward.hpp"
#include "Harrowick/Server/ServerInput.hpp"

namespace Harrowick::detail {

class RequestContext : public std::enable_shared_from_this<RequestContext> {
public:
    // `stopping` is the server's flag, read under this context's mutex so that a suspension
    // and the server's resumption of every connection before it stops are ordered.
    RequestContext(MHD_Connection* connection, std::string target, size_t upload_limit,
                   const std::atomic<bool>& stopping);
    ~RequestContext();

    enum class Reception { RESPOND, SUSPENDED, REFUSED };
    enum class Upload { TAKEN, SUSPENDED, REFUSED };

    // Polling thread, a call with upload data: queues it, or leaves it unconsumed and
    // suspends the connection while the unread body is at its bound; discards it once the
    // handler has answered. REFUSED while the server stops.
    Upload receive(std::span<const uint8_t> data);

    // Polling thread, the call that ends the upload: the reception side of the handshake.
    // RESPOND when the handler has finished; otherwise the connection is suspended before
    // the lock is released (REFUSED while the server stops).
    Reception request_reception_finished();

    // Main thread, once the outcome is stored: the handler side of the handshake. True
    // when the request was fully received, so the connection waits suspended for the
    // answer. A body still arriving is discarded from now on.
    bool handler_finished();

    // After the answer was queued: resumes the connection suspended by the handshake.
    void resume();
    // The server stops (its flag already set): a suspended connection is resumed so that
    // it can be closed, and none is suspended after this.
    void release_for_stop();
    // libmicrohttpd reported the request ended: the connection is never touched again and
    // body readers fail.
    void closed();

    MHD_Connection* const connection;
    const std::string target;
    const std::shared_ptr<ServerInput> body = std::make_shared<ServerInput>();

    // Polling thread only, before the pipeline starts.
    bool headers_seen = false;
    std::shared_ptr<HttpContext> handler_context;
    // Written before the handshake that publishes them, read after it.
    std::shared_ptr<HttpResult> handler_result;
    std::exception_ptr handler_error;
    // Set by whichever thread answers; a later call for the request closes the connection.
    std::atomic<bool> answered{false};
    // Its place in the server's set of live contexts, under the server's lock.
    size_t live_place = 0;

private:
    // Listens for readers taking blocks, from the first time the upload waits for room:
    // most bodies never do. Under the lock.
    void watch_body();
    void resume_locked();

    const size_t upload_limit_;
    const std::atomic<bool>& stopping_;
    std::mutex lock_;
    bool received_ = false;
    bool finished_ = false;
    bool alive_ = true;
    bool suspended_ = false;
    bool upload_waiting_ = false;
    bool watching_body_ = false;
    Quorvale::Signal<>::Connection taken_;
};

} // namespace Harrowick::detail
