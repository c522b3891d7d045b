#pragma once
// Zstandard compression at a level limited to the range the zstd library supports.

#include <cstdint>
#include <memory>

#include "CompressingAsyncOutput.hpp"
#include "Compressor.hpp"
#include "StreamingCompressedResult.hpp"

namespace Harrowick {

class ZstdCompressor : public Compressor {
public:
    QUORVALE_TYPE("HarrowickZstdCompressor", Compressor)

    static constexpr int default_compression_level = 14;

    // A sink that zstd-compresses into another, passing on output as the encoder produces
    // it; output blocks of the library's recommended streaming output size.
    class ZstdAsyncOutput : public CompressingAsyncOutput {
    public:
        QUORVALE_TYPE("HarrowickZstdCompressorZstdAsyncOutput", CompressingAsyncOutput)

        // Throws IOError FAILED "Failed to set zstd compression level: <zstd's reason>".
        ZstdAsyncOutput(std::shared_ptr<AsyncOutput> downstream, int compression_level);
    };

    class StreamingZstdResult : public StreamingCompressedResult {
    public:
        QUORVALE_TYPE("HarrowickZstdCompressorStreamingZstdResult", StreamingCompressedResult)

        StreamingZstdResult(std::shared_ptr<HttpResult> inner_result, int compression_level);

    protected:
        std::shared_ptr<CompressingAsyncOutput> open_output(std::shared_ptr<AsyncOutput> downstream) override;

    private:
        int compression_level_;
    };

    // A level outside the library's minimum and maximum becomes the nearer of the two.
    explicit ZstdCompressor(int compression_level = default_compression_level,
                            uint64_t max_buffer_size = default_max_buffer_size);

    int get_compression_level() const noexcept { return compression_level_; }

    std::string_view get_encoding_token() const noexcept override { return "zstd"; }
    // Fails with IOError FAILED "Zstd Error".
    std::vector<uint8_t> compress_bytes(std::span<const uint8_t> data,
                                        const std::optional<std::string>& content_type) override;
    std::shared_ptr<HttpResult> compress_chunked(std::shared_ptr<HttpResult> inner_result) override;

private:
    int compression_level_;
};

} // namespace Harrowick
