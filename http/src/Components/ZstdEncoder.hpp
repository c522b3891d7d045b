#pragma once
// A zstd compression context set up with a compression level.

#include <zstd.h>

#include "Encoder.hpp"

namespace Harrowick::detail {

class ZstdEncoder : public Encoder {
public:
    // Throws IOError FAILED "Failed to set zstd compression level: <reason>".
    explicit ZstdEncoder(int level);
    ~ZstdEncoder() override;
    ZstdEncoder(const ZstdEncoder&) = delete;
    ZstdEncoder& operator=(const ZstdEncoder&) = delete;

    const char* name() const noexcept override { return "zstd"; }
    size_t block_size() const noexcept override { return ZSTD_CStreamOutSize(); }
    Step process(std::span<const uint8_t>& input, std::span<uint8_t> output) override;
    Step finish(std::span<uint8_t> output) override;

private:
    ZSTD_CCtx* context_;
};

} // namespace Harrowick::detail
