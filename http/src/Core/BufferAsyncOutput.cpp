#include "Harrowick/Core/BufferAsyncOutput.hpp"

#include "ByteChunk.hpp"
#include "Harrowick/Core/GioTasks.hpp"
#include "Harrowick/Log.hpp"

namespace Harrowick {

Task<void> BufferAsyncOutput::write(std::shared_ptr<Quorvale::BinaryData> data)
{
    if (detail::require(data != nullptr, "Harrowick::BufferAsyncOutput::write", "data != NULL"))
        detail::append_bytes(*data, buffer_);
    co_return;
}

Task<void> BufferAsyncOutput::write_stream(GInputStream* stream)
{
    if (!detail::require(stream != nullptr, "Harrowick::BufferAsyncOutput::write_stream", "stream != NULL"))
        co_return;
    auto self = shared_from(this);
    auto keep = detail::GObjectPtr<GInputStream>::ref(stream);
    std::vector<uint8_t> block(stream_block_size);
    for (;;) {
        size_t read = co_await read_from_stream(stream, block);
        if (read == 0)
            co_return;
        buffer_.insert(buffer_.end(), block.begin(), block.begin() + read);
    }
}

std::shared_ptr<Quorvale::DataStructures::ByteBuffer> BufferAsyncOutput::get_buffer()
{
    return std::make_shared<Quorvale::DataStructures::ByteBuffer>(std::exchange(buffer_, {}));
}

} // namespace Harrowick
