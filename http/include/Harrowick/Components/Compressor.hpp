#pragma once
// The base of the response compressors: a pipeline component that lets the rest of the
// pipeline answer and then passes the response on, compresses its body in one piece, or
// wraps it in a response that compresses while it is sent. Subclasses give the content
// coding's token, one-shot compression of a whole body and the streaming wrapper.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <Quorvale/DataStructures/ByteBuffer.hpp>
#include <Quorvale/Object.hpp>
#include <Quorvale/Promotions/BinaryData.hpp>

#include "../Core/PipelineComponent.hpp"
#include "../Forward.hpp"

namespace Harrowick {

class Compressor : public PipelineComponent {
public:
    QUORVALE_TYPE("HarrowickCompressor", PipelineComponent)

    // The limit a compressor starts with when it is given none: 16 MiB.
    static constexpr uint64_t default_max_buffer_size = 16u * 1024u * 1024u;

    // The largest known body length that is compressed in one piece in memory.
    uint64_t get_max_buffer_size() const noexcept { return max_buffer_size_; }
    void set_max_buffer_size(uint64_t max_buffer_size) noexcept { max_buffer_size_ = max_buffer_size; }

    // The HTTP content-coding token: "gzip", "br" or "zstd".
    virtual std::string_view get_encoding_token() const noexcept = 0;

    // The complete compressed stream of `data`. `content_type` is the body's
    // "Content-Type", which only brotli reads. Throws IOError FAILED when the encoder fails.
    virtual std::vector<uint8_t> compress_bytes(std::span<const uint8_t> data,
                                                const std::optional<std::string>& content_type) = 0;

    // compress_bytes over binary data, as a new byte buffer. Null data logs "data != NULL"
    // and gives null.
    std::shared_ptr<Quorvale::DataStructures::ByteBuffer>
    compress_buffer(const std::shared_ptr<Quorvale::BinaryData>& data, const std::optional<std::string>& content_type);

    // A new response that sends `inner_result`'s status and headers and compresses its
    // body while it is sent. Null logs "inner_result != NULL" and gives null.
    virtual std::shared_ptr<HttpResult> compress_chunked(std::shared_ptr<HttpResult> inner_result) = 0;

    // After the rest of the pipeline has answered, in this order: a response flagged
    // DO_NOT_COMPRESS, or whose Content-Encoding (name in any case) is other than identity,
    // or whose request's Accept-Encoding does not accept the token, or of known length up
    // to 10 bytes, passes on unchanged. One of known length up to the buffer limit is
    // compressed in one piece and kept only when strictly shorter (else the same body
    // passes on as bytes in memory); a longer one flagged DO_NOT_CHUNK passes on; any
    // other is streamed. A compressed response gets "Content-Encoding" and has
    // "Accept-Encoding" added to its "Vary". Every error on the way is thrown.
    Task<std::shared_ptr<HttpResult>> process_request(std::shared_ptr<HttpContext> http_context,
                                                      std::shared_ptr<PipelineContext> pipeline_context) override;

    // Sets on `dest` every header of `source`, spelled as the source spells it, except those
    // whose name equals one of `skip_headers` once ASCII letters are folded (other bytes
    // compare as they are, so a name need not be UTF-8). A null source copies
    // nothing; a null destination logs "dest != NULL". Writes the table directly, so it may
    // be called from a result's constructor.
    static void copy_headers(const std::shared_ptr<HttpResult>& source, HttpResult* dest,
                             std::initializer_list<std::string_view> skip_headers);

protected:
    explicit Compressor(uint64_t max_buffer_size) : max_buffer_size_(max_buffer_size) {}

private:
    // The body of `inner_result`, compressed in one piece when that makes it shorter.
    Task<std::shared_ptr<HttpResult>> buffer_and_compress(std::shared_ptr<HttpResult> inner_result);
    // Sets "Content-Encoding" to the token and adds "Accept-Encoding" to "Vary".
    std::shared_ptr<HttpResult> mark_encoded(std::shared_ptr<HttpResult> result) const;

    uint64_t max_buffer_size_;
};

} // namespace Harrowick
