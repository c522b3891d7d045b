#pragma once
// Gzip compression (zlib's deflate with the gzip wrapper, window bits 15, memory level 8,
// default strategy) at a compression level that is passed to zlib unchecked: a level zlib
// refuses makes every compression fail.

#include <cstdint>
#include <memory>

#include "CompressingAsyncOutput.hpp"
#include "Compressor.hpp"
#include "StreamingCompressedResult.hpp"

namespace Harrowick {

class GzipCompressor : public Compressor {
public:
    QUORVALE_TYPE("HarrowickGzipCompressor", Compressor)

    static constexpr int default_compression_level = 7;

    // A sink that gzip-compresses into another, flushing at every write, so each written
    // block leaves with its write; output blocks of 16,384 bytes.
    class GzipAsyncOutput : public CompressingAsyncOutput {
    public:
        QUORVALE_TYPE("HarrowickGzipCompressorGzipAsyncOutput", CompressingAsyncOutput)

        // Never fails for a level that zlib refuses: the first write then throws IOError
        // FAILED "ZLib compression stream error", and finish() "ZLib compression stream
        // error during finish".
        GzipAsyncOutput(std::shared_ptr<AsyncOutput> downstream, int compression_level);
    };

    class StreamingGzipResult : public StreamingCompressedResult {
    public:
        QUORVALE_TYPE("HarrowickGzipCompressorStreamingGzipResult", StreamingCompressedResult)

        StreamingGzipResult(std::shared_ptr<HttpResult> inner_result, int compression_level);

    protected:
        std::shared_ptr<CompressingAsyncOutput> open_output(std::shared_ptr<AsyncOutput> downstream) override;

    private:
        int compression_level_;
    };

    explicit GzipCompressor(int compression_level = default_compression_level,
                            uint64_t max_buffer_size = default_max_buffer_size);

    int get_compression_level() const noexcept { return compression_level_; }

    std::string_view get_encoding_token() const noexcept override { return "gzip"; }
    // Fails with IOError FAILED "ZLib Stream Error".
    std::vector<uint8_t> compress_bytes(std::span<const uint8_t> data,
                                        const std::optional<std::string>& content_type) override;
    std::shared_ptr<HttpResult> compress_chunked(std::shared_ptr<HttpResult> inner_result) override;

private:
    int compression_level_;
};

} // namespace Harrowick
