#pragma once
// GIO input streams for the tests: one that gives its bytes in reads of a fixed size and
// can fail at a chosen read, and plain memory streams.

#include <gio/gio.h>

#include <cstdint>
#include <string>
#include <vector>

namespace HarrowickTests {

// A new stream over a copy of `data`, read at most `step` bytes at a time; the read
// numbered `fail_at` (from 1; 0 never) fails with G_IO_ERROR_FAILED "scripted failure".
GInputStream* scripted_stream(const std::vector<uint8_t>& data, size_t step, int fail_at = 0);

// A new memory stream over a copy of `data`.
inline GInputStream* memory_stream(const std::vector<uint8_t>& data)
{
    return g_memory_input_stream_new_from_data(g_memdup2(data.data(), data.size()), data.size(), g_free);
}

// `size` bytes counting 0, 1, … 255, 0, …
inline std::vector<uint8_t> counting_bytes(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i);
    return bytes;
}

} // namespace HarrowickTests
