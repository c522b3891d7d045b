#pragma once
// A brotli encoder instance set up with a mode, a quality and a window of 22 bits.

#include <brotli/encode.h>

#include "Encoder.hpp"

namespace Harrowick::detail {

class BrotliEncoder : public Encoder {
public:
    BrotliEncoder(int quality, BrotliEncoderMode mode);
    ~BrotliEncoder() override;
    BrotliEncoder(const BrotliEncoder&) = delete;
    BrotliEncoder& operator=(const BrotliEncoder&) = delete;

    const char* name() const noexcept override { return "brotli"; }
    size_t block_size() const noexcept override { return 16384; }
    Step process(std::span<const uint8_t>& input, std::span<uint8_t> output) override;
    Step finish(std::span<uint8_t> output) override;

private:
    BrotliEncoderState* state_;
};

} // namespace Harrowick::detail
