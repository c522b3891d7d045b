#pragma once
// A response body on its way to libmicrohttpd: the response's send_body appends chunks
// (waiting while six are queued), and the server's content reader copies them out on the
// polling thread, each call from one chunk only.
//
// Waiting is event-driven: the writer registers under the body's lock and the reader
// posts its resumption when it takes a chunk. "on_new_chunk" is emitted after each
// append, outside the lock, on the writer's thread.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

#include <Quorvale/Signal.hpp>

#include "../Core/AsyncOutput.hpp"
#include "detail/ChunkQueue.hpp"

namespace Harrowick {

namespace detail {
class ByteChunk;
class ServerCore;
}

class ServerOutput : public AsyncOutput {
public:
    QUORVALE_TYPE("HarrowickServerOutput", AsyncOutput)

    // The writer waits while this many chunks are queued.
    static constexpr size_t queue_limit = 6;

    // Queues a copy of `data` (an empty write queues nothing and announces nothing);
    // IOError CLOSED once the connection has ended.
    Task<void> write(std::shared_ptr<Quorvale::BinaryData> data) override;

    // Copies at most `buffer.size()` bytes of the oldest chunk into `buffer`; 0 when no
    // byte is waiting.
    size_t read_chunk(std::span<uint8_t> buffer);

    // The connection has ended: the waiting writer and later writes fail with IOError CLOSED.
    void close();

    Quorvale::Signal<> on_new_chunk;

private:
    // The server takes a body written whole before its response is made in one piece.
    friend class detail::ServerCore;

    struct Room {
        ServerOutput& output;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> writer);
        void await_resume() const noexcept {}
    };

    std::mutex lock_;
    detail::ChunkQueue<std::shared_ptr<detail::ByteChunk>> chunks_;
    bool closed_ = false;
    std::coroutine_handle<> writer_;
    // Touched by the reader alone.
    std::shared_ptr<detail::ByteChunk> current_;
    size_t current_offset_ = 0;
};

} // namespace Harrowick
