/*
 * Streams zstd compression through one ZSTD_CCtx owned by the encoder. process feeds input with
 * ZSTD_e_continue, and finish closes the frame with ZSTD_e_end; both write into the caller's
 * output block. Each step reports the bytes written and whether it is done, so the caller repeats
 * a step until it says so.
 */
#include "ZstdEncoder.hpp"

#include <new>
#include <string>

#include "Harrowick/Core/IOError.hpp"

namespace Harrowick::detail {

ZstdEncoder::ZstdEncoder(int level) : context_(ZSTD_createCCtx())
{
    if (!context_)
        throw std::bad_alloc();
    size_t status = ZSTD_CCtx_setParameter(context_, ZSTD_c_compressionLevel, level);
    if (ZSTD_isError(status)) {
        // The destructor does not run when a constructor throws, so the context is freed here.
        ZSTD_freeCCtx(context_);
        throw IOError(IOError::Code::FAILED,
                      std::string("Failed to set zstd compression level: ") + ZSTD_getErrorName(status));
    }
}

ZstdEncoder::~ZstdEncoder() { ZSTD_freeCCtx(context_); }

Encoder::Step ZstdEncoder::process(std::span<const uint8_t>& input, std::span<uint8_t> output)
{
    ZSTD_inBuffer in{input.data(), input.size(), 0};
    ZSTD_outBuffer out{output.data(), output.size(), 0};
    size_t status = ZSTD_compressStream2(context_, &out, &in, ZSTD_e_continue);
    if (ZSTD_isError(status))
        throw IOError(IOError::Code::FAILED,
                      std::string("Zstd compression stream error: ") + ZSTD_getErrorName(status));
    // Input that zstd did not consume stays in the span for the next call.
    input = input.subspan(in.pos);
    return {out.pos, input.empty()};
}

Encoder::Step ZstdEncoder::finish(std::span<uint8_t> output)
{
    ZSTD_inBuffer in{nullptr, 0, 0};
    ZSTD_outBuffer out{output.data(), output.size(), 0};
    size_t remaining = ZSTD_compressStream2(context_, &out, &in, ZSTD_e_end);
    if (ZSTD_isError(remaining))
        throw IOError(IOError::Code::FAILED,
                      std::string("Zstd compression stream error during finish: ") + ZSTD_getErrorName(remaining));
    // A nonzero return is the number of bytes still waiting to be flushed, so finish must be
    // called again with a fresh block.
    return {out.pos, remaining == 0};
}

} // namespace Harrowick::detail
