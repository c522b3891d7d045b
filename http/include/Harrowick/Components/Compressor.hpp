#pragma once
// The base of the response compressors: a content-coding token, one-shot compression of
// a whole body, and a response that compresses another one's body while it is sent.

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

#include "../Forward.hpp"

namespace Harrowick {

class Compressor : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("HarrowickCompressor", Quorvale::Object)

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

    // Sets on `dest` every header of `source`, spelled as the source spells it, except those
    // whose lower-case name is in `skip_headers` (given in lower case). A null source copies
    // nothing; a null destination logs "dest != NULL". Writes the table directly, so it may
    // be called from a result's constructor.
    static void copy_headers(const std::shared_ptr<HttpResult>& source, HttpResult* dest,
                             std::initializer_list<std::string_view> skip_headers);

protected:
    explicit Compressor(uint64_t max_buffer_size) : max_buffer_size_(max_buffer_size) {}

private:
    uint64_t max_buffer_size_;
};

} // namespace Harrowick
