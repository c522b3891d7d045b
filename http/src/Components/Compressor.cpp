/*
 * Runs the rest of the pipeline, then decides whether and how to encode the response it returns.
 * The response is left as it is when it is missing, flagged DO_NOT_COMPRESS, already encoded, not
 * accepted by the client, or shorter than 11 bytes. A body of known length up to max_buffer_size
 * is read whole and compressed in one call. Otherwise the body is streamed through
 * compress_chunked. The coding itself comes from the subclass through compress_bytes,
 * compress_chunked and get_encoding_token.
 */
#include "Harrowick/Components/Compressor.hpp"

#include <algorithm>

#include <Quorvale/Quorvale.hpp>

#include "../Core/ByteChunk.hpp"
#include "ContentNegotiation.hpp"
#include "Harrowick/Core/BufferAsyncOutput.hpp"
#include "Harrowick/Core/HttpContext.hpp"
#include "Harrowick/Core/HttpDataResult.hpp"
#include "Harrowick/Core/HttpRequest.hpp"
#include "Harrowick/Core/HttpResult.hpp"
#include "Harrowick/Core/PipelineContext.hpp"
#include "Harrowick/Log.hpp"

namespace Harrowick {

namespace {

// Bodies this short gain nothing from any coding.
constexpr uint64_t smallest_compressed_length = 11;

} // namespace

Task<std::shared_ptr<HttpResult>> Compressor::process_request(std::shared_ptr<HttpContext> http_context,
                                                              std::shared_ptr<PipelineContext> pipeline_context)
{
    constexpr const char* function = "Harrowick::Compressor::process_request";
    if (!detail::require(http_context != nullptr, function, "http_context != NULL") ||
        !detail::require(pipeline_context != nullptr, function, "pipeline_context != NULL"))
        co_return nullptr;
    auto self = shared_from(this);
    // The next components run first, because only their result shows what there is to compress.
    std::shared_ptr<HttpResult> inner = co_await pipeline_context->next();
    if (!inner || inner->flag_is_set(HttpResultFlag::DO_NOT_COMPRESS) || detail::is_encoded(*inner))
        co_return inner;
    auto accepted = detail::accept_encoding_of(*http_context->get_request());
    if (!accepted || !detail::accepts_encoding(*accepted, get_encoding_token()))
        co_return inner;
    const std::optional<uint64_t> length = inner->get_content_length();
    // A length of 10 is returned untouched, while 11 goes on. An unknown length passes this test.
    if (length && *length < smallest_compressed_length)
        co_return inner;
    // With a limit of 1048576, a body of 500 bytes is buffered. An unknown length never takes this
    // path.
    if (length && *length <= max_buffer_size_)
        co_return co_await buffer_and_compress(std::move(inner));
    // A known length above the limit stays uncompressed only when chunking is forbidden. An
    // unknown length is streamed even if DO_NOT_CHUNK is set.
    if (length && inner->flag_is_set(HttpResultFlag::DO_NOT_CHUNK))
        co_return inner;
    co_return mark_encoded(compress_chunked(std::move(inner)));
}

Task<std::shared_ptr<HttpResult>> Compressor::buffer_and_compress(std::shared_ptr<HttpResult> inner_result)
{
    auto sink = std::make_shared<BufferAsyncOutput>();
    // The whole inner body is read into memory here, so the inner result cannot be sent again.
    co_await inner_result->send_body(sink);
    std::vector<uint8_t> uncompressed = sink->take_bytes();
    std::vector<uint8_t> compressed =
        compress_bytes(uncompressed, inner_result->get_headers()->try_get("Content-Type"));
    // The compressed form is used only if it is strictly smaller. For example, 200 bytes that
    // compress to 210 are sent as the original 200.
    if (!compressed.empty() && compressed.size() < uncompressed.size()) {
        auto result = std::make_shared<HttpDataResult>(std::make_shared<detail::ByteChunk>(std::move(compressed)),
                                                       inner_result->get_status());
        // The inner length and coding are not copied, because they described the uncompressed
        // body; mark_encoded then names the new coding.
        copy_headers(inner_result, result.get(), {"content-length", "content-encoding"});
        co_return mark_encoded(std::move(result));
    }
    // The inner body has been read: the same body goes on from memory, as it was.
    auto result = std::make_shared<HttpDataResult>(std::make_shared<detail::ByteChunk>(std::move(uncompressed)),
                                                   inner_result->get_status());
    // The inner flags are kept only when the body goes out unencoded.
    result->set_flags(inner_result->get_flags());
    copy_headers(inner_result, result.get(), {"content-length"});
    co_return result;
}

std::shared_ptr<HttpResult> Compressor::mark_encoded(std::shared_ptr<HttpResult> result) const
{
    result->set_header("Content-Encoding", std::string(get_encoding_token()));
    // Vary gains Accept-Encoding because the body now depends on that request header.
    detail::add_vary_accept_encoding(*result);
    return result;
}

std::shared_ptr<Quorvale::DataStructures::ByteBuffer>
Compressor::compress_buffer(const std::shared_ptr<Quorvale::BinaryData>& data,
                            const std::optional<std::string>& content_type)
{
    if (!detail::require(data != nullptr, "Harrowick::Compressor::compress_buffer", "data != NULL"))
        return nullptr;
    std::vector<uint8_t> storage;
    // view_bytes may copy into storage, and storage lives until compress_bytes has returned.
    return std::make_shared<Quorvale::DataStructures::ByteBuffer>(
        compress_bytes(detail::view_bytes(*data, storage), content_type));
}

void Compressor::copy_headers(const std::shared_ptr<HttpResult>& source, HttpResult* dest,
                              std::initializer_list<std::string_view> skip_headers)
{
    if (!detail::require(dest != nullptr, "Harrowick::Compressor::copy_headers", "dest != NULL") || !source)
        return;
    // Names are compared without regard to case, so a header stored as "Content-Length" is still
    // skipped when "content-length" is listed.
    for (const HttpResult::Header& header : source->get_headers()->to_array()) {
        const std::string& name = header->get_key();
        bool skipped = std::any_of(skip_headers.begin(), skip_headers.end(),
                                   [&](std::string_view skip) { return detail::same_ignoring_case(name, skip); });
        if (!skipped)
            dest->get_headers()->set(name, header->get_value());
    }
}

} // namespace Harrowick
