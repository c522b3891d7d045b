#pragma once
// A request body as the server receives it: the server appends each uploaded block and
// marks the end of the upload on its polling thread, while handlers take blocks, or wait
// for them, on the main context.
//
// Waiting is event-driven: a reader registers under the body's lock and whoever brings
// a block, the end, or the end of the connection posts its resumption.

#include <cstddef>
#include <cstdint>
#include <coroutine>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include <Quorvale/Signal.hpp>

#include "../Core/AsyncInput.hpp"
#include "detail/ChunkQueue.hpp"

namespace Harrowick {

namespace detail {
class ByteChunk;
}

class ServerInput : public AsyncInput {
public:
    QUORVALE_TYPE("HarrowickServerInput", AsyncInput)

    // Appends a copy of `data` as the next block; dropped once the body was discarded or
    // closed. An empty block is not queued.
    void write(std::span<const uint8_t> data);
    // The upload has ended: no block follows.
    void complete();
    // Drops what is queued and everything written from now on; reads then fail with
    // IOError CLOSED, since the body they would see has a hole.
    void discard();
    // The connection has ended: waiting and later reads fail with IOError CLOSED.
    void close();

    // The bytes queued and not yet taken.
    size_t get_queued_bytes() const;
    bool is_discarded() const;

    std::shared_ptr<Quorvale::BinaryData> peek() override;
    Task<std::shared_ptr<Quorvale::BinaryData>> read() override;
    // Every block not yet taken, joined, once the upload is complete. Blocks are taken
    // as they arrive meanwhile, so an upload past the server's bound still completes.
    Task<std::shared_ptr<Quorvale::BinaryData>> read_all() override;

    // Emitted after a reader took blocks, outside the body's lock and on the reader's
    // thread: room for the upload to go on.
    Quorvale::Signal<> on_taken;

private:
    enum class Ending { NONE, DISCARDED, CLOSED };

    // Suspends until a block (unless only the end will do), the end of the upload or an
    // ending arrives, or has arrived.
    struct Arrival {
        ServerInput& input;
        bool end_only;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> reader);
        void await_resume() const noexcept {}
    };

    // Under the lock: whether a reader need not wait for anything more.
    bool arrived(bool end_only) const noexcept
    {
        return (!end_only && !chunks_.empty()) || complete_ || ending_ != Ending::NONE;
    }
    // Under the lock: throws the error of an ending.
    void throw_if_ended() const;
    // Takes the registered readers, to be resumed after the lock is released.
    std::vector<std::coroutine_handle<>> take_readers();
    static void wake(std::vector<std::coroutine_handle<>> readers);

    mutable std::mutex lock_;
    detail::ChunkQueue<std::shared_ptr<detail::ByteChunk>> chunks_;
    size_t queued_bytes_ = 0;
    bool complete_ = false;
    Ending ending_ = Ending::NONE;
    std::vector<std::coroutine_handle<>> readers_;
};

} // namespace Harrowick
