/*
 * Collects a whole body in memory. write and write_stream both append to one byte vector, and
 * get_buffer hands that vector over and starts a new one.
 */
#include "Harrowick/Core/BufferAsyncOutput.hpp"

#include "ByteChunk.hpp"
#include "Harrowick/Log.hpp"
#include "StreamBlocks.hpp"

namespace Harrowick {

Task<void> BufferAsyncOutput::write(std::shared_ptr<Quorvale::BinaryData> data)
{
    // A null write is reported and skipped, leaving the buffer unchanged.
    if (detail::require(data != nullptr, "Harrowick::BufferAsyncOutput::write", "data != NULL"))
        detail::append_bytes(*data, buffer_);
    co_return;
}

Task<void> BufferAsyncOutput::write_stream(GInputStream* stream)
{
    if (!detail::require(stream != nullptr, "Harrowick::BufferAsyncOutput::write_stream", "stream != NULL"))
        co_return;
    auto self = shared_from(this);
    co_await detail::for_each_stream_block(stream, stream_block_size, [this](std::span<const uint8_t> bytes) {
        // Stream blocks are appended straight to the buffer, with no chunk made for them.
        buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    });
}

std::shared_ptr<Quorvale::DataStructures::ByteBuffer> BufferAsyncOutput::get_buffer()
{
    // std::exchange leaves buffer_ empty, so a second call with no writes in between returns an
    // empty buffer.
    return std::make_shared<Quorvale::DataStructures::ByteBuffer>(std::exchange(buffer_, {}));
}

} // namespace Harrowick
