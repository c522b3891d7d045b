/*
 * Carries one response's body from the result's send_body task to libmicrohttpd's content reader.
 * continue_response hooks the body queue's new-chunk signal and records when the task ends. read()
 * hands out queued chunks, ends the stream once the task has finished and the queue is empty, and
 * otherwise suspends the connection. A new chunk, the end of the task and the server's stop each
 * resume a suspended connection under the same lock, and closed() ensures no later resume touches
 * the connection.
 */
#include "ResponseContext.hpp"

#include <cstdio>

#include "Harrowick/Core/HttpResult.hpp"
#include "Harrowick/Core/Spawn.hpp"
#include "Harrowick/Log.hpp"
#include "ServerCore.hpp"

namespace Harrowick::detail {

std::shared_ptr<ResponseContext> ResponseContext::create(std::shared_ptr<ServerCore> server,
                                                         MHD_Connection* connection,
                                                         std::shared_ptr<HttpResult> result,
                                                         std::shared_ptr<ServerOutput> body_output)
{
    const char* function = "Harrowick::ResponseContext::create";
    // require logs a failed precondition and gives false, so the first missing argument ends the
    // call with null.
    if (!require(server != nullptr, function, "server != NULL") ||
        !require(result != nullptr, function, "result != NULL") ||
        !require(body_output != nullptr, function, "body_output != NULL"))
        return nullptr;
    return std::make_shared<ResponseContext>(std::move(server), connection, std::move(result), std::move(body_output));
}

ResponseContext::ResponseContext(std::shared_ptr<ServerCore> server, MHD_Connection* connection,
                                 std::shared_ptr<HttpResult> result, std::shared_ptr<ServerOutput> body_output)
    : server_(std::move(server)), connection_(connection), result_(std::move(result)),
      body_output_(std::move(body_output))
{
}

ResponseContext::~ResponseContext() { new_chunk_.disconnect(); }

void ResponseContext::continue_response(Task<void> sending)
{
    // Weak: the body queue would otherwise keep its own context alive; the send-body
    // completion below holds the context while the body is written. Chunks queued before
    // this need no notification: the response is not queued yet, so nothing waits.
    std::weak_ptr<ResponseContext> weak = weak_from_this();
    new_chunk_ = body_output_->on_new_chunk.connect([weak] {
        if (auto self = weak.lock())
            self->new_data_available();
    });
    // A body written without waiting is finished at once; one that waits finishes on
    // the main context.
    if (sending.done()) {
        // A task already done finished on this thread, so its end is recorded here and now.
        send_body_finished(sending);
        return;
    }
    // The captured shared pointer keeps the context alive until the spawned task completes.
    spawn<void>(std::move(sending), [self = shared_from_this()](Task<void>& task) { self->send_body_finished(task); });
}

ssize_t ResponseContext::read(std::span<uint8_t> buffer)
{
    std::lock_guard guard(lock_);
    // Queued chunks are drained before the end is reported, so a finished send still delivers
    // every byte it queued.
    size_t copied = body_output_->read_chunk(buffer);
    if (copied > 0)
        return static_cast<ssize_t>(copied);
    if (send_body_finished_) {
        server_->forget(this);
        if (send_body_error_) {
            std::fprintf(stderr, "Harrowick Internal Server Error: Unhandled Error Sending HttpResult: %s\n",
                         ServerCore::message_of(send_body_error_).c_str());
            // The error is logged only here, when the reader reaches the end, not when the task
            // fails.
            return MHD_CONTENT_READER_END_WITH_ERROR;
        }
        return MHD_CONTENT_READER_END_OF_STREAM;
    }
    // While the server stops, a reader that would wait ends with an error instead, so no
    // connection is suspended after release_for_stop.
    if (server_->is_stopping())
        return MHD_CONTENT_READER_END_WITH_ERROR;
    MHD_suspend_connection(connection_);
    connection_suspended_ = true;
    // Returning 0 after suspending: libmicrohttpd calls the reader again once the connection is
    // resumed.
    return 0;
}

void ResponseContext::new_data_available()
{
    std::lock_guard guard(lock_);
    resume_locked();
}

void ResponseContext::send_body_finished(Task<void>& sending)
{
    std::exception_ptr error;
    try {
        // result() rethrows the task's exception; it is caught before the lock is taken.
        sending.result();
    } catch (...) {
        error = std::current_exception();
    }
    std::lock_guard guard(lock_);
    send_body_error_ = error;
    send_body_finished_ = true;
    resume_locked();
}

void ResponseContext::closed()
{
    {
        std::lock_guard guard(lock_);
        alive_ = false;
        // The queue is closed under the lock, after alive_ is cleared, so a writer waiting for
        // room fails.
        body_output_->close();
    }
    server_->forget(this);
}

void ResponseContext::release_for_stop()
{
    std::lock_guard guard(lock_);
    resume_locked();
}

void ResponseContext::resume_locked()
{
    if (alive_ && connection_suspended_) {
        connection_suspended_ = false;
        MHD_resume_connection(connection_);
    }
}

} // namespace Harrowick::detail
