#pragma once
// An endpoint that answers every request with one body held in memory, taken once at
// construction. Its entity tag is the quoted SHA-256 of that body; precompressed variants
// are made once, while it is set up, and kept only when shorter than the body. A request
// only chooses among them: the shortest variant its Accept-Encoding accepts, else the
// body itself. Set it up completely before it serves: it is then only read, from both of
// the server's threads.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <Quorvale/Promotions/BinaryData.hpp>

#include "../Components/Compressor.hpp"
#include "Endpoint.hpp"

namespace Harrowick {

namespace detail {
class ByteChunk;
}

class FastResource : public Endpoint {
public:
    QUORVALE_TYPE("HarrowickFastResource", Endpoint)

    // Takes over `body`.
    explicit FastResource(std::vector<uint8_t> body);

    // The whole file at `server_path`, read now; a read failure is thrown as the GLib file
    // error (domain "g-file-error-quark", its code and message).
    static std::shared_ptr<FastResource> create(const std::string& server_path);
    // A copy of `bytes`.
    static std::shared_ptr<FastResource> new_from_byte_array(std::span<const uint8_t> bytes);
    // The bytes of `data`; null data logs "data != NULL" and gives null.
    static std::shared_ptr<FastResource> new_from_data(const std::shared_ptr<Quorvale::BinaryData>& data);
    // The bytes of the text, without a terminating zero.
    static std::shared_ptr<FastResource> new_from_string(std::string_view response_string);

    // Sets the "Content-Type" of every full response. Call it before adding compressors:
    // brotli chooses its mode from it.
    std::shared_ptr<FastResource> with_content_type(const std::string& content_type);

    // Adds the variant `compressor` makes of the body, replacing one of the same coding,
    // when it is strictly shorter; otherwise prints "Skipped compressor since encoded
    // length (<n>) > resource length (<m>)" on standard output. The compressor's error
    // is thrown and changes nothing. Null logs "compressor != NULL".
    std::shared_ptr<FastResource> with_compressor(const std::shared_ptr<Compressor>& compressor);

    // with_compressor for gzip at level 9, brotli at quality 11 and zstd at level 19, in
    // that order; the first error is thrown, and the variants added before it stay.
    std::shared_ptr<FastResource> with_default_compressors();

    // The quoted lower-case hexadecimal SHA-256 of the body.
    const std::string& get_e_tag() const noexcept { return e_tag_; }

    // The codings on offer, shortest body first; "identity" is always last.
    std::vector<std::string> get_encodings() const;

    // 304 when an If-None-Match names the entity tag (weak comparison: a "W/" tag, a list
    // that holds it, or "*"), with the "ETag" and "Vary" of the full answer and no body.
    // Otherwise 200 with the chosen variant, the content type, "Content-Encoding" (its
    // coding, "identity" included), "ETag", "Vary: Accept-Encoding" when there is more
    // than one variant, and the flags that keep the compressors away. Null arguments log
    // the failed check and give null.
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext> http_context,
                                                     std::shared_ptr<RouteContext> route_context) override;

private:
    struct Variant {
        std::string encoding;
        std::shared_ptr<detail::ByteChunk> body;
    };

    const Variant& identity() const { return variants_.back(); }
    bool is_not_modified(const HttpRequest& request) const;

    std::vector<std::pair<std::string, std::string>> headers_;
    // Shortest first, so the identity body, which every other is shorter than, is last.
    std::vector<Variant> variants_;
    std::string e_tag_;
};

} // namespace Harrowick
