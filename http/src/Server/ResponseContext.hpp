#pragma once
// The server's state for one response, from its creation until libmicrohttpd frees it:
// the result, the body queue it writes into, whether its send_body has finished (and how),
// and whether the connection is suspended waiting for body data.
//
// Its recursive lock guards those flags and every suspend and resume made for the
// response. The content reader holds it from taking a chunk until it returns bytes,
// ends the body or suspends; the new-chunk notification and the end of the body take it
// before they test "suspended", so a chunk is never missed and a resume never overtakes
// its suspension. Lock order: this lock, then the body queue's lock.

#include <microhttpd.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <span>

#include <Quorvale/Signal.hpp>

#include "Harrowick/Core/Task.hpp"
#include "Harrowick/Forward.hpp"
#include "Harrowick/Server/ServerOutput.hpp"

namespace Harrowick::detail {

class ServerCore;

class ResponseContext : public std::enable_shared_from_this<ResponseContext> {
public:
    // `body_output` is the queue the result's send_body writes into, begun already. A
    // missing server, result or body output logs the precondition critical and gives null.
    static std::shared_ptr<ResponseContext> create(std::shared_ptr<ServerCore> server, MHD_Connection* connection,
                                                   std::shared_ptr<HttpResult> result,
                                                   std::shared_ptr<ServerOutput> body_output);

    // Use create(), which checks the arguments this takes for granted.
    ResponseContext(std::shared_ptr<ServerCore> server, MHD_Connection* connection, std::shared_ptr<HttpResult> result,
                    std::shared_ptr<ServerOutput> body_output);
    ~ResponseContext();

    // Follows the result's send_body, begun into the body queue: from here on a new chunk
    // resumes a connection waiting for one, and the end of the body is recorded.
    void continue_response(Task<void> sending);

    // The content reader (polling thread): bytes copied, or one of libmicrohttpd's
    // end-of-stream and end-with-error codes, or 0 after suspending the connection.
    ssize_t read(std::span<uint8_t> buffer);

    // libmicrohttpd freed the response: the connection is never touched again and a
    // waiting writer fails.
    void closed();
    // The server stops: a suspended connection is resumed so that it can be closed.
    void release_for_stop();

    const std::shared_ptr<HttpResult>& get_result() const noexcept { return result_; }

    // Its place in the server's set of live contexts, under the server's lock.
    size_t live_place = 0;

private:
    void new_data_available();
    void send_body_finished(Task<void>& sending);
    void resume_locked();

    std::shared_ptr<ServerCore> server_;
    MHD_Connection* const connection_;
    std::shared_ptr<HttpResult> result_;
    std::shared_ptr<ServerOutput> body_output_;
    Quorvale::Signal<>::Connection new_chunk_;

    std::recursive_mutex lock_;
    bool send_body_finished_ = false;
    bool connection_suspended_ = false;
    bool alive_ = true;
    std::exception_ptr send_body_error_;
};

} // namespace Harrowick::detail
