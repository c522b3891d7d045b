/*
 * Serves one fixed body held in memory, together with smaller pre-compressed copies of it. Each
 * factory turns its input into a byte vector for the constructor, which tags it with a SHA-256
 * entity tag and stores it as the identity variant. with_compressor then adds one variant per
 * encoding and keeps the list sorted smallest first. handle_request picks the first variant the
 * request accepts, answers 304 when If-None-Match names the tag, and otherwise sends the chosen
 * bytes with the stored headers. The tag is computed once from the uncompressed body and is shared
 * by every variant.
 */
#include "Harrowick/Endpoints/FastResource.hpp"

#include <glib.h>

#include <algorithm>
#include <cstdio>

#include "../Components/ContentNegotiation.hpp"
#include "../Core/ByteChunk.hpp"
#include "EntityTags.hpp"
#include "Harrowick/Components/BrotliCompressor.hpp"
#include "Harrowick/Components/GzipCompressor.hpp"
#include "Harrowick/Components/ZstdCompressor.hpp"
#include "Harrowick/Core/HttpContext.hpp"
#include "Harrowick/Core/HttpDataResult.hpp"
#include "Harrowick/Core/HttpEmptyResult.hpp"
#include "Harrowick/Core/HttpRequest.hpp"
#include "Harrowick/Core/detail/GLib.hpp"
#include "Harrowick/Log.hpp"

namespace Harrowick {

namespace {

constexpr std::string_view identity_encoding = "identity";

// The tag is the hex SHA-256 digest in double quotes, with no weakness mark;
// g_compute_checksum_for_data returns an allocated string that the unique_ptr releases with
// g_free.
std::string entity_tag(std::span<const uint8_t> body)
{
    std::unique_ptr<gchar, decltype(&g_free)> digest(
        g_compute_checksum_for_data(G_CHECKSUM_SHA256, body.data(), body.size()), &g_free);
    std::string tag = "\"";
    tag += digest.get();
    tag += '"';
    return tag;
}

} // namespace

FastResource::FastResource(std::vector<uint8_t> body)
{
    // The tag must be taken before the move below empties body.
    e_tag_ = entity_tag(body);
    variants_.push_back({std::string(identity_encoding), std::make_shared<detail::ByteChunk>(std::move(body))});
}

std::shared_ptr<FastResource> FastResource::create(const std::string& server_path)
{
    gchar* contents = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    // On failure the GError is handed to detail::throw_gerror.
    if (!g_file_get_contents(server_path.c_str(), &contents, &length, &error))
        detail::throw_gerror(error);
    // The bytes are copied out so the GLib buffer can be freed straight away.
    std::vector<uint8_t> body(contents, contents + length);
    g_free(contents);
    return std::make_shared<FastResource>(std::move(body));
}

std::shared_ptr<FastResource> FastResource::new_from_byte_array(std::span<const uint8_t> bytes)
{
    return std::make_shared<FastResource>(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

std::shared_ptr<FastResource> FastResource::new_from_data(const std::shared_ptr<Quorvale::BinaryData>& data)
{
    if (!detail::require(data != nullptr, "Harrowick::FastResource::new_from_data", "data != NULL"))
        return nullptr;
    std::vector<uint8_t> body;
    detail::append_bytes(*data, body);
    return std::make_shared<FastResource>(std::move(body));
}

std::shared_ptr<FastResource> FastResource::new_from_string(std::string_view response_string)
{
    return std::make_shared<FastResource>(std::vector<uint8_t>(response_string.begin(), response_string.end()));
}

std::shared_ptr<FastResource> FastResource::with_content_type(const std::string& content_type)
{
    // An existing Content-Type is overwritten rather than added again, so repeated calls leave a
    // single entry.
    auto entry = std::find_if(headers_.begin(), headers_.end(), [](const auto& h) { return h.first == "Content-Type"; });
    if (entry != headers_.end())
        entry->second = content_type;
    else
        headers_.emplace_back("Content-Type", content_type);
    // Returns this resource so calls can be chained.
    return shared_from(this);
}

std::shared_ptr<FastResource> FastResource::with_compressor(const std::shared_ptr<Compressor>& compressor)
{
    if (!detail::require(compressor != nullptr, "Harrowick::FastResource::with_compressor", "compressor != NULL"))
        return nullptr;
    // The content type goes to the compressor as a hint and stays empty when with_content_type was
    // never called; the loop keeps the last matching entry.
    std::optional<std::string> content_type;
    for (const auto& [name, value] : headers_)
        if (name == "Content-Type")
            content_type = value;
    std::span<const uint8_t> body = identity().body->bytes();
    std::vector<uint8_t> compressed = compressor->compress_bytes(body, content_type);
    // A compressed copy that is not strictly smaller is dropped, so every kept variant is smaller
    // than the identity body and the identity variant sorts last.
    if (compressed.size() >= body.size()) {
        std::printf("Skipped compressor since encoded length (%zu) > resource length (%zu)\n", compressed.size(),
                    body.size());
        std::fflush(stdout);
        return shared_from(this);
    }
    std::string encoding(compressor->get_encoding_token());
    // A second compressor with the same token replaces the earlier variant for that encoding.
    std::erase_if(variants_, [&](const Variant& variant) { return variant.encoding == encoding; });
    variants_.push_back({std::move(encoding), std::make_shared<detail::ByteChunk>(std::move(compressed))});
    // Sorting by size makes the first accepted variant in handle_request also the smallest;
    // stable_sort keeps the earlier entry first when two sizes tie.
    std::stable_sort(variants_.begin(), variants_.end(), [](const Variant& a, const Variant& b) {
        return a.body->bytes().size() < b.body->bytes().size();
    });
    return shared_from(this);
}

std::shared_ptr<FastResource> FastResource::with_default_compressors()
{
    constexpr uint64_t limit = Compressor::default_max_buffer_size;
    // Each compressor goes through with_compressor, so each is kept only when it shrinks the body.
    with_compressor(std::make_shared<GzipCompressor>(9, limit));
    with_compressor(std::make_shared<BrotliCompressor>(11, limit));
    with_compressor(std::make_shared<ZstdCompressor>(19, limit));
    return shared_from(this);
}

std::vector<std::string> FastResource::get_encodings() const
{
    // Returned in the variants' order, smallest body first.
    std::vector<std::string> encodings;
    for (const Variant& variant : variants_)
        encodings.push_back(variant.encoding);
    return encodings;
}

bool FastResource::is_not_modified(const HttpRequest& request) const
{
    if (!request.has_header("If-None-Match"))
        return false;
    // Every If-None-Match header line is checked; one that names the tag or is "*" is enough.
    for (const std::string& value : request.get_header_all("If-None-Match")->to_array())
        if (detail::none_match_names(value, e_tag_))
            return true;
    return false;
}

Task<std::shared_ptr<HttpResult>> FastResource::handle_request(std::shared_ptr<HttpContext> http_context,
                                                               std::shared_ptr<RouteContext> route_context)
{
    constexpr const char* function = "Harrowick::FastResource::handle_request";
    if (!detail::require(http_context != nullptr, function, "http_context != NULL") ||
        !detail::require(route_context != nullptr, function, "route_context != NULL"))
        co_return nullptr;
    const HttpRequest& request = *http_context->get_request();
    // Without an Accept-Encoding header the identity variant is sent.
    const Variant* chosen = &identity();
    if (auto accepted = detail::accept_encoding_of(request)) {
        // Identity matches unconditionally and sorts last, so the search stops at identity at the
        // latest and otherwise yields the smallest accepted encoding. Example: br at 300 bytes,
        // gzip at 350 and identity at 1000 with Accept-Encoding "gzip" give gzip.
        auto first = std::find_if(variants_.begin(), variants_.end(), [&](const Variant& variant) {
            return variant.encoding == identity_encoding || detail::accepts_encoding(*accepted, variant.encoding);
        });
        chosen = &*first;
    }
    if (is_not_modified(request)) {
        // What a cache needs to keep its copy: the tag and the Vary of the full answer, and
        // the full answer's length.
        auto result = std::make_shared<HttpEmptyResult>(StatusCode::NOT_MODIFIED);
        result->set_content_length(chosen->body->bytes().size());
        result->set_header("ETag", e_tag_);
        // Vary is sent only when more than one encoding exists, since only then does the answer
        // depend on Accept-Encoding.
        if (variants_.size() > 1)
            result->set_header("Vary", "Accept-Encoding");
        co_return result;
    }

    auto result = std::make_shared<HttpDataResult>(chosen->body, StatusCode::OK);
    for (const auto& [name, value] : headers_)
        result->set_header(name, value);
    result->set_header("Content-Encoding", chosen->encoding);
    result->set_header("ETag", e_tag_);
    if (variants_.size() > 1)
        result->set_header("Vary", "Accept-Encoding");
    // The bytes are already encoded and their length is known, so later stages are told not to
    // compress them or use chunked transfer.
    result->set_flag(HttpResultFlag::DO_NOT_COMPRESS | HttpResultFlag::DO_NOT_CHUNK);
    co_return result;
}

} // namespace Harrowick
