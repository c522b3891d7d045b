#pragma once
// A zlib deflate stream with the gzip wrapper, flushed at every write.

#include <zlib.h>

#include "Encoder.hpp"

namespace Harrowick::detail {

class GzipEncoder : public Encoder {
public:
    // A level that zlib refuses is accepted here; every step then throws.
    explicit GzipEncoder(int level);
    ~GzipEncoder() override;
    GzipEncoder(const GzipEncoder&) = delete;
    GzipEncoder& operator=(const GzipEncoder&) = delete;

    const char* name() const noexcept override { return "gzip"; }
    size_t block_size() const noexcept override { return 16384; }
    Step process(std::span<const uint8_t>& input, std::span<uint8_t> output) override;
    Step finish(std::span<uint8_t> output) override;

private:
    z_stream stream_{};
};

// The settings every gzip stream of the framework is made with.
int init_gzip_stream(z_stream& stream, int level);

} // namespace Harrowick::detail
