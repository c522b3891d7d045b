/*
 * Compresses what is written to it and writes the compressed bytes to a downstream sink. Each
 * write feeds the encoder step by step, and any bytes a step produced are copied out and awaited
 * downstream before the next step reuses the block. finish writes the end of the stream once; any
 * write after it throws.
 */
#include "Harrowick/Components/CompressingAsyncOutput.hpp"

#include <string>

#include "../Core/ByteChunk.hpp"
#include "Encoder.hpp"
#include "Harrowick/Core/IOError.hpp"
#include "Harrowick/Log.hpp"

namespace Harrowick {

CompressingAsyncOutput::CompressingAsyncOutput(std::shared_ptr<AsyncOutput> downstream,
                                               std::unique_ptr<detail::Encoder> encoder)
    : downstream_(std::move(downstream)), encoder_(std::move(encoder)), block_(encoder_->block_size())
{
}

CompressingAsyncOutput::~CompressingAsyncOutput() = default;

Task<void> CompressingAsyncOutput::write(std::shared_ptr<Quorvale::BinaryData> data)
{
    if (!detail::require(data != nullptr, "Harrowick::CompressingAsyncOutput::write", "data != NULL"))
        co_return;
    // Holding a shared reference keeps the sink and its block alive across each suspension.
    auto self = shared_from(this);
    if (finished_)
        throw IOError(IOError::Code::FAILED, std::string("Cannot write to finished ") + encoder_->name() + " stream");
    std::vector<uint8_t> storage;
    std::span<const uint8_t> input = detail::view_bytes(*data, storage);
    // An empty write never reaches the encoder and sends nothing downstream.
    if (input.empty())
        co_return;
    for (;;) {
        detail::Encoder::Step step = encoder_->process(input, block_);
        if (step.produced > 0)
            co_await pass_on(step.produced);
        if (step.done)
            co_return;
    }
}

Task<void> CompressingAsyncOutput::finish()
{
    auto self = shared_from(this);
    // A second call to finish returns at once, so the end of the stream is written only once.
    if (finished_)
        co_return;
    // The flag is set before the first step, so a write arriving while the end is still being
    // passed on throws.
    finished_ = true;
    for (;;) {
        detail::Encoder::Step step = encoder_->finish(block_);
        if (step.produced > 0)
            co_await pass_on(step.produced);
        if (step.done)
            co_return;
    }
}

Task<void> CompressingAsyncOutput::pass_on(size_t produced)
{
    // The block is reused by the next step, so the sink downstream gets a copy.
    auto chunk = std::make_shared<detail::ByteChunk>(
        std::vector<uint8_t>(block_.begin(), block_.begin() + static_cast<std::ptrdiff_t>(produced)));
    co_await downstream_->write(std::move(chunk));
}

} // namespace Harrowick
