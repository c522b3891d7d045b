/*
 * Keeps one brotli encoder state for a streamed body. The constructor creates the state and sets
 * its mode, quality and 22-bit window. process feeds input with BROTLI_OPERATION_PROCESS, and
 * finish drains the end with BROTLI_OPERATION_FINISH. The sink calls each of them again with a
 * fresh block until it reports done. The destructor frees the state.
 */
#include "BrotliEncoder.hpp"

#include <new>

#include "Harrowick/Core/IOError.hpp"

namespace Harrowick::detail {

namespace {

constexpr int window_bits = 22;

} // namespace

BrotliEncoder::BrotliEncoder(int quality, BrotliEncoderMode mode)
    : state_(BrotliEncoderCreateInstance(nullptr, nullptr, nullptr))
{
    // A null state means the library could not allocate it.
    if (!state_)
        throw std::bad_alloc();
    if (!BrotliEncoderSetParameter(state_, BROTLI_PARAM_MODE, static_cast<uint32_t>(mode)) ||
        !BrotliEncoderSetParameter(state_, BROTLI_PARAM_QUALITY, static_cast<uint32_t>(quality)) ||
        !BrotliEncoderSetParameter(state_, BROTLI_PARAM_LGWIN, window_bits)) {
        // A constructor that throws never runs the destructor, so the state is freed here.
        BrotliEncoderDestroyInstance(state_);
        throw IOError(IOError::Code::FAILED, "Brotli compression stream error");
    }
}

BrotliEncoder::~BrotliEncoder() { BrotliEncoderDestroyInstance(state_); }

Encoder::Step BrotliEncoder::process(std::span<const uint8_t>& input, std::span<uint8_t> output)
{
    size_t available_in = input.size();
    const uint8_t* next_in = input.data();
    size_t available_out = output.size();
    uint8_t* next_out = output.data();
    if (!BrotliEncoderCompressStream(state_, BROTLI_OPERATION_PROCESS, &available_in, &next_in, &available_out,
                                     &next_out, nullptr))
        throw IOError(IOError::Code::FAILED, "Brotli compression stream error");
    // The library leaves the unconsumed count in available_in. If 100 bytes went in and 30 are
    // left, input moves forward by 70.
    input = input.subspan(input.size() - available_in);
    // The step is done only when all input is taken and no output is pending. Otherwise the caller
    // passes this block on and calls again.
    return {output.size() - available_out, input.empty() && !BrotliEncoderHasMoreOutput(state_)};
}

Encoder::Step BrotliEncoder::finish(std::span<uint8_t> output)
{
    size_t available_in = 0;
    const uint8_t* next_in = nullptr;
    size_t available_out = output.size();
    uint8_t* next_out = output.data();
    if (!BrotliEncoderCompressStream(state_, BROTLI_OPERATION_FINISH, &available_in, &next_in, &available_out,
                                     &next_out, nullptr))
        throw IOError(IOError::Code::FAILED, "Brotli compression stream error during finish");
    // The step is done once the library reports the stream finished. Until then the caller keeps
    // supplying fresh blocks.
    return {output.size() - available_out, static_cast<bool>(BrotliEncoderIsFinished(state_))};
}

} // namespace Harrowick::detail
