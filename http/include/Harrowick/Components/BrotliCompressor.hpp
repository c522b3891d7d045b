#pragma once
// Brotli compression at a quality from 0 to 11, in the encoder mode that suits the body's
// content type. A body compressed in one piece gets the smallest window that holds it
// (10 to 22 bits); a streamed body, whose length is not known, a window of 22 bits.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "CompressingAsyncOutput.hpp"
#include "Compressor.hpp"
#include "StreamingCompressedResult.hpp"

namespace Harrowick {

class BrotliCompressor : public Compressor {
public:
    QUORVALE_TYPE("HarrowickBrotliCompressor", Compressor)

    static constexpr int default_quality = 9;

    // The encoder's modes, numbered as the brotli library numbers them.
    enum class Mode { GENERIC = 0, TEXT = 1, FONT = 2 };

    // TEXT for text/… and the JSON, XML, JavaScript and XHTML types; FONT for font/…,
    // application/font-…, application/x-font-… and types ending in woff, woff2, ttf, otf
    // or eot; else (and without a type) GENERIC. The case of ASCII letters is ignored; any
    // other byte, broken UTF-8 included, is read as it is.
    static Mode mode_for_content_type(const std::optional<std::string>& content_type);

    // A sink that brotli-compresses into another, passing on output as the encoder
    // produces it; output blocks of 16,384 bytes.
    class BrotliAsyncOutput : public CompressingAsyncOutput {
    public:
        QUORVALE_TYPE("HarrowickBrotliCompressorBrotliAsyncOutput", CompressingAsyncOutput)

        // `quality` is used as given: the compressor has already limited it.
        BrotliAsyncOutput(std::shared_ptr<AsyncOutput> downstream, int quality, Mode mode);
    };

    class StreamingBrotliResult : public StreamingCompressedResult {
    public:
        QUORVALE_TYPE("HarrowickBrotliCompressorStreamingBrotliResult", StreamingCompressedResult)

        StreamingBrotliResult(std::shared_ptr<HttpResult> inner_result, int quality, Mode mode);

    protected:
        std::shared_ptr<CompressingAsyncOutput> open_output(std::shared_ptr<AsyncOutput> downstream) override;

    private:
        int quality_;
        Mode mode_;
    };

    // A quality below 0 becomes 0, above 11 becomes 11.
    explicit BrotliCompressor(int quality = default_quality, uint64_t max_buffer_size = default_max_buffer_size);

    int get_quality() const noexcept { return quality_; }

    std::string_view get_encoding_token() const noexcept override { return "br"; }
    // Fails with IOError FAILED "Brotli Error".
    std::vector<uint8_t> compress_bytes(std::span<const uint8_t> data,
                                        const std::optional<std::string>& content_type) override;
    // The mode comes from the inner response's "Content-Type" header.
    std::shared_ptr<HttpResult> compress_chunked(std::shared_ptr<HttpResult> inner_result) override;

private:
    int quality_;
};

} // namespace Harrowick
