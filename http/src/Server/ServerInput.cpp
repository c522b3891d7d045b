/*
 * Holds a request body between the server, which writes it, and a handler's coroutines, which read
 * it. write, complete, discard and close change the queue, the end flag and the ending under
 * lock_, take the waiting readers out under that lock and resume them afterwards on the main
 * context through wake. read hands out one chunk at a time, read_all joins every chunk once the
 * body is complete, and both wait on Arrival when nothing has come. Once discard or close has set
 * an ending, every later read throws and later writes are dropped.
 */
#include "Harrowick/Server/ServerInput.hpp"

#include "../Core/ByteChunk.hpp"
#include "Harrowick/Core/IOError.hpp"

namespace Harrowick {

void ServerInput::write(std::span<const uint8_t> data)
{
    // An empty write queues nothing and wakes no reader.
    if (data.empty())
        return;
    auto chunk = std::make_shared<detail::ByteChunk>(std::vector<uint8_t>(data.begin(), data.end()));
    std::vector<std::coroutine_handle<>> readers;
    {
        std::lock_guard guard(lock_);
        // After discard or close the data is dropped without error, since readers throw anyway.
        if (ending_ != Ending::NONE)
            return;
        chunks_.push_back(std::move(chunk));
        queued_bytes_ += data.size();
        readers = take_readers();
    }
    // Readers are resumed after the lock is released, so a resumed reader can take lock_ again.
    wake(std::move(readers));
}

void ServerInput::complete()
{
    std::vector<std::coroutine_handle<>> readers;
    {
        std::lock_guard guard(lock_);
        complete_ = true;
        readers = take_readers();
    }
    wake(std::move(readers));
}

void ServerInput::discard()
{
    std::vector<std::coroutine_handle<>> readers;
    {
        std::lock_guard guard(lock_);
        // The first ending wins: a discard after close leaves CLOSED, and the reader's message
        // names the ending that came first.
        if (ending_ == Ending::NONE)
            ending_ = Ending::DISCARDED;
        chunks_.clear();
        queued_bytes_ = 0;
        readers = take_readers();
    }
    wake(std::move(readers));
}

void ServerInput::close()
{
    std::vector<std::coroutine_handle<>> readers;
    {
        std::lock_guard guard(lock_);
        if (ending_ == Ending::NONE)
            ending_ = Ending::CLOSED;
        chunks_.clear();
        queued_bytes_ = 0;
        readers = take_readers();
    }
    wake(std::move(readers));
}

size_t ServerInput::get_queued_bytes() const
{
    std::lock_guard guard(lock_);
    return queued_bytes_;
}

bool ServerInput::is_discarded() const
{
    std::lock_guard guard(lock_);
    return ending_ == Ending::DISCARDED;
}

std::shared_ptr<Quorvale::BinaryData> ServerInput::peek()
{
    std::lock_guard guard(lock_);
    return chunks_.empty() ? nullptr : chunks_.front();
}

Task<std::shared_ptr<Quorvale::BinaryData>> ServerInput::read()
{
    auto self = shared_from(this);
    for (;;) {
        std::shared_ptr<detail::ByteChunk> chunk;
        {
            std::lock_guard guard(lock_);
            throw_if_ended();
            if (!chunks_.empty()) {
                chunk = std::move(chunks_.front());
                chunks_.pop_front();
                queued_bytes_ -= chunk->bytes().size();
            } else if (complete_) {
                break;
            }
        }
        if (chunk) {
            on_taken.emit();
            co_return chunk;
        }
        // Arrival checks again under lock_, so a write that lands between the check above and the
        // suspension is not lost.
        co_await Arrival{*this, false};
    }
    // After complete, with the queue empty, the end of the body is a null chunk.
    co_return nullptr;
}

Task<std::shared_ptr<Quorvale::BinaryData>> ServerInput::read_all()
{
    auto self = shared_from(this);
    // Blocks are taken as they come, not only at the end: the upload waits for room once
    // its unread part reaches the server's bound, and would otherwise never end.
    std::vector<std::shared_ptr<detail::ByteChunk>> taken;
    size_t total = 0;
    for (;;) {
        bool complete = false;
        bool took = false;
        {
            std::lock_guard guard(lock_);
            throw_if_ended();
            took = !chunks_.empty();
            for (auto& chunk : chunks_) {
                total += chunk->bytes().size();
                taken.push_back(std::move(chunk));
            }
            chunks_.clear();
            queued_bytes_ = 0;
            complete = complete_;
        }
        if (took)
            on_taken.emit();
        if (complete)
            break;
        co_await Arrival{*this, false};
    }
    // Joined once the body is complete; taken chunks of 3 and 5 bytes reserve and give 8 bytes.
    std::vector<uint8_t> bytes;
    bytes.reserve(total);
    for (const auto& chunk : taken)
        bytes.insert(bytes.end(), chunk->bytes().begin(), chunk->bytes().end());
    co_return std::make_shared<detail::ByteChunk>(std::move(bytes));
}

bool ServerInput::Arrival::await_suspend(std::coroutine_handle<> reader)
{
    std::lock_guard guard(input.lock_);
    // Returning false resumes the reader at once; the check and the queueing share the lock that
    // write and complete take their readers under.
    if (input.arrived(end_only))
        return false;
    input.readers_.push_back(reader);
    return true;
}

void ServerInput::throw_if_ended() const
{
    if (ending_ == Ending::CLOSED)
        throw IOError(IOError::Code::CLOSED, "The connection was closed before the request body was read");
    if (ending_ == Ending::DISCARDED)
        throw IOError(IOError::Code::CLOSED, "The request body was discarded after the response was made");
}

std::vector<std::coroutine_handle<>> ServerInput::take_readers() { return std::exchange(readers_, {}); }

void ServerInput::wake(std::vector<std::coroutine_handle<>> readers)
{
    for (auto reader : readers)
        detail::post_to_main(reader);
}

} // namespace Harrowick
