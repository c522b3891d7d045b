/*
 * Reads a form request body from an AsyncInput pipe into memory and turns it into FormData. parse
 * chooses the format from the content type, testing for multipart first. The body is read whole
 * under a byte limit, then split by the FormParsing helpers. Their field count limit is enforced
 * by throwing MESSAGE_TOO_LARGE.
 */
#include "Harrowick/Data/FormDataParser.hpp"

#include <vector>

#include "../Core/ByteChunk.hpp"
#include "FormParsing.hpp"
#include "Harrowick/Core/IOError.hpp"
#include "Harrowick/Log.hpp"

namespace Harrowick {

namespace {

// The whole body, refused as soon as it grows past `limit`. The blocks are joined once,
// at the end, into one array of the exact size.
Task<std::vector<uint8_t>> read_body(std::shared_ptr<AsyncInput> pipe, size_t limit)
{
    std::vector<std::shared_ptr<detail::ByteChunk>> blocks;
    size_t total = 0;
    for (;;) {
        auto block = co_await pipe->read();
        if (!block)
            break;
        blocks.push_back(detail::to_chunk(*block));
        total += blocks.back()->bytes().size();
        // The check runs after each block, so a body is refused as soon as it passes the limit.
        // With a limit of 10 and blocks of 6 and 6, the second block makes 12 and throws without
        // reading further.
        if (total > limit)
            throw IOError(IOError::Code::MESSAGE_TOO_LARGE,
                          "Form body refused: it is larger than the limit of " + std::to_string(limit) + " bytes");
    }
    std::vector<uint8_t> body;
    body.reserve(total);
    for (const auto& block : blocks)
        body.insert(body.end(), block->bytes().begin(), block->bytes().end());
    co_return body;
}

[[noreturn]] void refuse_fields(size_t field_limit)
{
    throw IOError(IOError::Code::MESSAGE_TOO_LARGE,
                  "Form body refused: it has more than the limit of " + std::to_string(field_limit) + " fields");
}

} // namespace

std::string FormDataParser::extract_boundary(std::string_view content_type)
{
    auto boundary = detail::find_boundary(content_type);
    // A content type without "boundary=" gives no way to split the body, so it is refused here.
    if (!boundary)
        throw IOError(IOError::Code::INVALID_ARGUMENT, "No boundary found in multipart content type");
    return *boundary;
}

std::shared_ptr<FormData> FormDataParser::parse_urlencoded_bytes(std::span<const uint8_t> body, size_t field_limit)
{
    auto form = std::make_shared<FormData>();
    // Pairs are reported only after the count check passes, so a refused body has added nothing to
    // this form before the throw.
    if (!detail::split_urlencoded(body, field_limit, [&](const std::string& name, const std::string& value) {
            form->add_field(name, value);
        }))
        refuse_fields(field_limit);
    return form;
}

std::shared_ptr<FormData> FormDataParser::parse_multipart_bytes(std::span<const uint8_t> body,
                                                                std::string_view boundary, size_t field_limit)
{
    auto form = std::make_shared<FormData>();
    // An empty body gives an empty form with a warning rather than an error.
    if (body.empty()) {
        detail::warning("FormDataParser:171: Empty body received in multipart parser");
        return form;
    }
    if (!detail::split_multipart(body, boundary, field_limit, [&](const detail::MultipartPart& part) {
            // A part with a file name becomes a FileUpload built from its raw bytes. Without a
            // file name, it becomes a text field cut at its first zero byte.
            if (part.filename)
                form->add_file(
                    std::make_shared<FileUpload>(part.name, *part.filename, part.content_type, part.content));
            else
                form->add_field(part.name, detail::text_until_zero(part.content));
        }))
        refuse_fields(field_limit);
    return form;
}

Task<std::shared_ptr<FormData>> FormDataParser::parse(std::shared_ptr<AsyncInput> pipe,
                                                      std::string content_type_header, size_t limit,
                                                      size_t field_limit)
{
    if (!detail::require(pipe != nullptr, "Harrowick::FormDataParser::parse", "pipe != NULL"))
        co_return nullptr;
    // These are case-sensitive substring tests, so the media type's parameters are not parsed. A
    // header naming both types is read as multipart.
    if (content_type_header.find("multipart/form-data") != std::string::npos)
        co_return co_await parse_multipart(std::move(pipe), extract_boundary(content_type_header), limit,
                                           field_limit);
    if (content_type_header.find("application/x-www-form-urlencoded") != std::string::npos)
        co_return co_await parse_urlencoded(std::move(pipe), limit, field_limit);
    // Any other content type, an empty header included, is refused.
    throw IOError(IOError::Code::NOT_SUPPORTED, "Unsupported content type: " + content_type_header);
}

Task<std::shared_ptr<FormData>> FormDataParser::parse_urlencoded(std::shared_ptr<AsyncInput> pipe, size_t limit,
                                                                 size_t field_limit)
{
    if (!detail::require(pipe != nullptr, "Harrowick::FormDataParser::parse_urlencoded", "pipe != NULL"))
        co_return nullptr;
    // The byte limit applies to the raw body before any splitting; field_limit is checked
    // afterwards, during the split.
    auto body = co_await read_body(std::move(pipe), limit);
    co_return parse_urlencoded_bytes(body, field_limit);
}

Task<std::shared_ptr<FormData>> FormDataParser::parse_multipart(std::shared_ptr<AsyncInput> pipe,
                                                                std::string boundary, size_t limit,
                                                                size_t field_limit)
{
    if (!detail::require(pipe != nullptr, "Harrowick::FormDataParser::parse_multipart", "pipe != NULL"))
        co_return nullptr;
    // A missing boundary has already thrown in extract_boundary before the body is read.
    auto body = co_await read_body(std::move(pipe), limit);
    co_return parse_multipart_bytes(body, boundary, field_limit);
}

} // namespace Harrowick
