#pragma once
// Copying a GIO input stream block by block, for the sinks' write_stream.

#include <gio/gio.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "Harrowick/Core/GioTasks.hpp"
#include "Harrowick/Core/Task.hpp"
#include "Harrowick/Core/detail/GLib.hpp"

namespace Harrowick::detail {

// Reads `stream` from its position to its end, one block of at most `block_size` bytes in
// flight, and hands each block read to `take`, awaiting it when it gives a task. The
// stream is kept alive meanwhile and not closed; the first read error is thrown.
template <class Take> Task<void> for_each_stream_block(GInputStream* stream, size_t block_size, Take take)
{
    auto keep = GObjectPtr<GInputStream>::ref(stream);
    std::vector<uint8_t> block(block_size);
    for (;;) {
        size_t read = co_await read_from_stream(stream, block);
        if (read == 0)
            co_return;
        std::span<const uint8_t> bytes(block.data(), read);
        if constexpr (std::is_void_v<std::invoke_result_t<Take&, std::span<const uint8_t>>>)
            take(bytes);
        else
            co_await take(bytes);
    }
}

} // namespace Harrowick::detail
