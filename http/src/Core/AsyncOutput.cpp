/*
 * Gives every output a default write_stream that reads a GIO stream in blocks of stream_block_size
 * and passes each block to write as a new ByteChunk.
 */
#include "Harrowick/Core/AsyncOutput.hpp"

#include <vector>

#include "ByteChunk.hpp"
#include "Harrowick/Log.hpp"
#include "StreamBlocks.hpp"

namespace Harrowick {

Task<void> AsyncOutput::write_stream(GInputStream* stream)
{
    if (!detail::require(stream != nullptr, "Harrowick::AsyncOutput::write_stream", "stream != NULL"))
        co_return;
    auto self = shared_from(this);
    co_await detail::for_each_stream_block(stream, stream_block_size, [this](std::span<const uint8_t> bytes) {
        // The bytes are copied into their own vector, since the span is only valid during the
        // callback.
        return write(std::make_shared<detail::ByteChunk>(std::vector<uint8_t>(bytes.begin(), bytes.end())));
    });
}

} // namespace Harrowick
