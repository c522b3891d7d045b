/*
 * Reads a GIO input stream to its end in 64 KiB chunks, growing a string by a chunk before each
 * read and trimming it to the bytes actually read; the stream is left open.
 */
#include "detail/StreamContents.hpp"

#include "detail/GLibErrors.hpp"

namespace Quorvale::Json::detail {

namespace {

constexpr size_t chunk_size = 64 * 1024;

} // namespace

std::string read_to_end(GInputStream* stream)
{
    std::string contents;
    for (;;) {
        const size_t filled = contents.size();
        contents.resize(filled + chunk_size);
        GError* error = nullptr;
        const gssize read = g_input_stream_read(stream, contents.data() + filled, chunk_size, nullptr, &error);
        if (read < 0)
            throw_error(error);
        contents.resize(filled + static_cast<size_t>(read));
        // A zero-byte read marks the end of the stream; a failed read throws and drops what was
        // read so far.
        if (read == 0)
            return contents;
    }
}

} // namespace Quorvale::Json::detail
