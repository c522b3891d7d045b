/*
 * Gzip coding for response bodies. A body held whole is deflated in one pass into an output sized
 * by deflateBound. A streamed body is wrapped by compress_chunked in a StreamingGzipResult, whose
 * open_output builds a GzipAsyncOutput driving a GzipEncoder at the configured level. The
 * Content-Type plays no part in gzip coding.
 */
#include "Harrowick/Components/GzipCompressor.hpp"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>

#include "GzipEncoder.hpp"
#include "Harrowick/Core/IOError.hpp"
#include "Harrowick/Log.hpp"

namespace Harrowick {

namespace {

[[noreturn]] void fail() { throw IOError(IOError::Code::FAILED, "ZLib Stream Error"); }

// Ends the one-shot stream however the compression leaves.
struct DeflateEnd {
    z_stream& stream;
    // The guard frees the zlib state whether compress_bytes returns or throws.
    ~DeflateEnd() { deflateEnd(&stream); }
};

} // namespace

GzipCompressor::GzipAsyncOutput::GzipAsyncOutput(std::shared_ptr<AsyncOutput> downstream, int compression_level)
    : CompressingAsyncOutput(std::move(downstream), std::make_unique<detail::GzipEncoder>(compression_level))
{
}

GzipCompressor::StreamingGzipResult::StreamingGzipResult(std::shared_ptr<HttpResult> inner_result,
                                                         int compression_level)
    : StreamingCompressedResult(std::move(inner_result)), compression_level_(compression_level)
{
}

std::shared_ptr<CompressingAsyncOutput>
GzipCompressor::StreamingGzipResult::open_output(std::shared_ptr<AsyncOutput> downstream)
{
    return std::make_shared<GzipAsyncOutput>(std::move(downstream), compression_level_);
}

GzipCompressor::GzipCompressor(int compression_level, uint64_t max_buffer_size)
    : Compressor(max_buffer_size), compression_level_(compression_level)
{
}

std::vector<uint8_t> GzipCompressor::compress_bytes(std::span<const uint8_t> data, const std::optional<std::string>&)
{
    z_stream stream{};
    int status = detail::init_gzip_stream(stream, compression_level_);
    // A memory error is reported as bad_alloc, and every other failure as IOError FAILED.
    if (status == Z_MEM_ERROR)
        throw std::bad_alloc();
    if (status != Z_OK)
        fail();
    DeflateEnd end{stream};
    // deflateBound is the most a single Z_FINISH call can need, so one call ends the stream.
    std::vector<uint8_t> output(deflateBound(&stream, data.size()));
    size_t written = 0;
    do {
        // zlib counts in 32 bits: larger buffers go through in several calls.
        auto in = static_cast<uInt>(std::min<size_t>(data.size(), UINT_MAX));
        auto out = static_cast<uInt>(std::min<size_t>(output.size() - written, UINT_MAX));
        stream.next_in = const_cast<Bytef*>(data.data());
        stream.avail_in = in;
        stream.next_out = output.data() + written;
        stream.avail_out = out;
        status = deflate(&stream, in == data.size() ? Z_FINISH : Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            fail();
        // The input moves forward by the bytes deflate took. written grows by the bytes it
        // produced.
        data = data.subspan(in - stream.avail_in);
        written += out - stream.avail_out;
    } while (status != Z_STREAM_END && written < output.size());
    if (status != Z_STREAM_END)
        fail();
    output.resize(written);
    return output;
}

std::shared_ptr<HttpResult> GzipCompressor::compress_chunked(std::shared_ptr<HttpResult> inner_result)
{
    if (!detail::require(inner_result != nullptr, "Harrowick::GzipCompressor::compress_chunked",
                         "inner_result != NULL"))
        return nullptr;
    // Only the level is passed on; the inner result's headers are not looked at.
    return std::make_shared<StreamingGzipResult>(std::move(inner_result), compression_level_);
}

} // namespace Harrowick
