/*
 * Compresses response bodies with zstd in two ways. compress_bytes makes one frame from a whole
 * buffer. compress_chunked wraps a result in a StreamingZstdResult, whose open_output hands the
 * body to a ZstdAsyncOutput that drives a ZstdEncoder. The level is clamped once in the
 * constructor and passed unchanged to every encoder made later.
 */
#include "Harrowick/Components/ZstdCompressor.hpp"

#include <zstd.h>

#include <algorithm>

#include "Harrowick/Core/IOError.hpp"
#include "Harrowick/Log.hpp"
#include "ZstdEncoder.hpp"

namespace Harrowick {

ZstdCompressor::ZstdAsyncOutput::ZstdAsyncOutput(std::shared_ptr<AsyncOutput> downstream, int compression_level)
    : CompressingAsyncOutput(std::move(downstream), std::make_unique<detail::ZstdEncoder>(compression_level))
{
}

ZstdCompressor::StreamingZstdResult::StreamingZstdResult(std::shared_ptr<HttpResult> inner_result,
                                                         int compression_level)
    : StreamingCompressedResult(std::move(inner_result)), compression_level_(compression_level)
{
}

std::shared_ptr<CompressingAsyncOutput>
ZstdCompressor::StreamingZstdResult::open_output(std::shared_ptr<AsyncOutput> downstream)
{
    return std::make_shared<ZstdAsyncOutput>(std::move(downstream), compression_level_);
}

// The level is clamped into the range this zstd library reports, so a value such as 100 becomes
// ZSTD_maxCLevel() instead of making ZstdEncoder's constructor throw later.
ZstdCompressor::ZstdCompressor(int compression_level, uint64_t max_buffer_size)
    : Compressor(max_buffer_size), compression_level_(std::clamp(compression_level, ZSTD_minCLevel(), ZSTD_maxCLevel()))
{
}

std::vector<uint8_t> ZstdCompressor::compress_bytes(std::span<const uint8_t> data, const std::optional<std::string>&)
{
    // The bound is the worst-case compressed size, so the one ZSTD_compress call below has room
    // for the whole frame; for an input too large for zstd it is an error code.
    size_t capacity = ZSTD_compressBound(data.size());
    if (ZSTD_isError(capacity))
        throw IOError(IOError::Code::FAILED, "Zstd Error");
    std::vector<uint8_t> output(capacity);
    size_t written = ZSTD_compress(output.data(), output.size(), data.data(), data.size(), compression_level_);
    if (ZSTD_isError(written))
        throw IOError(IOError::Code::FAILED, "Zstd Error");
    // Shrinks the vector from the bound to the bytes actually written.
    output.resize(written);
    return output;
}

std::shared_ptr<HttpResult> ZstdCompressor::compress_chunked(std::shared_ptr<HttpResult> inner_result)
{
    if (!detail::require(inner_result != nullptr, "Harrowick::ZstdCompressor::compress_chunked",
                         "inner_result != NULL"))
        return nullptr;
    // Nothing is compressed here; the work happens when the returned result's send_body runs.
    return std::make_shared<StreamingZstdResult>(std::move(inner_result), compression_level_);
}

} // namespace Harrowick
