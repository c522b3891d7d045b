/*
 * Queues a response body between a writing coroutine and read_chunk, which copies it out in
 * pieces. write waits on Room while queue_limit chunks are queued, read_chunk frees a slot and
 * resumes the waiting writer on the main context, and close drops the queue and resumes the writer
 * so that it throws.
 */
#include "Harrowick/Server/ServerOutput.hpp"

#include <cstring>

#include "../Core/ByteChunk.hpp"
#include "Harrowick/Core/IOError.hpp"
#include "Harrowick/Log.hpp"

namespace Harrowick {

namespace {

IOError closed_error() { return IOError(IOError::Code::CLOSED, "The connection was closed before the response was sent"); }

} // namespace

Task<void> ServerOutput::write(std::shared_ptr<Quorvale::BinaryData> data)
{
    if (!detail::require(data != nullptr, "Harrowick::ServerOutput::write", "data != NULL"))
        co_return;
    auto self = shared_from(this);
    // Anything but an (immutable) chunk is copied now: its owner may change it once the
    // write has finished.
    auto chunk = detail::to_chunk(*data);
    bool appended = false;
    for (;;) {
        {
            std::lock_guard guard(lock_);
            if (closed_)
                throw closed_error();
            // The bound counts chunks, not bytes; an empty chunk finishes the write without being
            // queued or announced.
            if (chunks_.size() < queue_limit) {
                if (!chunk->bytes().empty()) {
                    chunks_.push_back(std::move(chunk));
                    appended = true;
                }
                break;
            }
        }
        co_await Room{*this};
    }
    if (appended)
        on_new_chunk.emit();
}

bool ServerOutput::Room::await_suspend(std::coroutine_handle<> writer)
{
    std::lock_guard guard(output.lock_);
    if (output.closed_ || output.chunks_.size() < queue_limit)
        return false;
    // Only one waiting writer is kept.
    output.writer_ = writer;
    return true;
}

size_t ServerOutput::read_chunk(std::span<uint8_t> buffer)
{
    if (!current_) {
        std::coroutine_handle<> writer;
        {
            std::lock_guard guard(lock_);
            // Zero when nothing is queued, whether or not more is still coming.
            if (chunks_.empty())
                return 0;
            current_ = std::move(chunks_.front());
            chunks_.pop_front();
            // Taking a chunk makes room, so the waiting writer is resumed, outside the lock.
            writer = std::exchange(writer_, nullptr);
        }
        current_offset_ = 0;
        if (writer)
            detail::post_to_main(writer);
    }
    auto rest = current_->bytes().subspan(current_offset_);
    // A 10-byte chunk read into a 4-byte buffer gives 4, 4 and 2 bytes, and then the next chunk is
    // taken.
    size_t copied = std::min(rest.size(), buffer.size());
    std::memcpy(buffer.data(), rest.data(), copied);
    current_offset_ += copied;
    if (current_offset_ == current_->bytes().size())
        current_.reset();
    return copied;
}

void ServerOutput::close()
{
    std::coroutine_handle<> writer;
    {
        std::lock_guard guard(lock_);
        closed_ = true;
        chunks_.clear();
        writer = std::exchange(writer_, nullptr);
    }
    if (writer)
        detail::post_to_main(writer);
}

} // namespace Harrowick
