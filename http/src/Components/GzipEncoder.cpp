#include "GzipEncoder.hpp"

#include <algorithm>
#include <climits>
#include <new>

#include "Harrowick/Core/IOError.hpp"

namespace Harrowick::detail {

int init_gzip_stream(z_stream& stream, int level)
{
    // Window bits 15 + 16 ask for the gzip wrapper.
    return deflateInit2(&stream, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
}

GzipEncoder::GzipEncoder(int level)
{
    // A level zlib refuses leaves the stream without state; deflate then answers
    // Z_STREAM_ERROR, so the first write or the finish reports it.
    if (init_gzip_stream(stream_, level) == Z_MEM_ERROR)
        throw std::bad_alloc();
}

GzipEncoder::~GzipEncoder() { deflateEnd(&stream_); }

Encoder::Step GzipEncoder::process(std::span<const uint8_t>& input, std::span<uint8_t> output)
{
    // zlib counts in 32 bits: a larger input goes in over several steps.
    auto offered = static_cast<uInt>(std::min<size_t>(input.size(), UINT_MAX));
    stream_.next_in = const_cast<Bytef*>(input.data());
    stream_.avail_in = offered;
    stream_.next_out = output.data();
    stream_.avail_out = static_cast<uInt>(output.size());
    int status = deflate(&stream_, Z_SYNC_FLUSH);
    // Z_BUF_ERROR only says that this call could make no progress.
    if (status != Z_OK && status != Z_BUF_ERROR)
        throw IOError(IOError::Code::FAILED, "ZLib compression stream error");
    input = input.subspan(offered - stream_.avail_in);
    size_t produced = output.size() - stream_.avail_out;
    // A full block may hide more of the flush: zlib wants another call.
    return {produced, input.empty() && stream_.avail_out != 0};
}

Encoder::Step GzipEncoder::finish(std::span<uint8_t> output)
{
    stream_.next_in = nullptr;
    stream_.avail_in = 0;
    stream_.next_out = output.data();
    stream_.avail_out = static_cast<uInt>(output.size());
    int status = deflate(&stream_, Z_FINISH);
    if (status != Z_OK && status != Z_BUF_ERROR && status != Z_STREAM_END)
        throw IOError(IOError::Code::FAILED, "ZLib compression stream error during finish");
    return {output.size() - stream_.avail_out, status == Z_STREAM_END};
}

} // namespace Harrowick::detail
