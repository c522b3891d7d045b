#include "Harrowick/Core/AsyncOutput.hpp"

#include <vector>

#include "ByteChunk.hpp"
#include "Harrowick/Core/GioTasks.hpp"
#include "Harrowick/Log.hpp"

namespace Harrowick {

Task<void> AsyncOutput::write_stream(GInputStream* stream)
{
    if (!detail::require(stream != nullptr, "Harrowick::AsyncOutput::write_stream", "stream != NULL"))
        co_return;
    auto self = shared_from(this);
    auto keep = detail::GObjectPtr<GInputStream>::ref(stream);
    std::vector<uint8_t> block(stream_block_size);
    for (;;) {
        size_t read = co_await read_from_stream(stream, block);
        if (read == 0)
            co_return;
        co_await write(std::make_shared<detail::ByteChunk>(std::vector<uint8_t>(block.begin(), block.begin() + read)));
    }
}

} // namespace Harrowick
