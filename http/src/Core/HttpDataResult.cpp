/*
 * A result whose whole body is one in-memory ByteChunk. Each public constructor reduces its input
 * to a chunk, and the private one sets Content-Length from the chunk's size. send_body writes that
 * chunk in one call.
 */
#include "Harrowick/Core/HttpDataResult.hpp"

#include "ByteChunk.hpp"
#include "Harrowick/Core/AsyncOutput.hpp"
#include "Harrowick/Log.hpp"

namespace Harrowick {

namespace {

// A chunk never changes after it is made, so sharing it is as good as a copy.
std::shared_ptr<detail::ByteChunk> chunk_of(const std::shared_ptr<Quorvale::BinaryData>& data)
{
    // A null input is reported and becomes an empty body, so Content-Length is 0.
    if (!detail::require(data != nullptr, "Harrowick::HttpDataResult::HttpDataResult", "data != NULL"))
        return std::make_shared<detail::ByteChunk>(std::vector<uint8_t>());
    return detail::to_chunk(*data);
}

} // namespace

HttpDataResult::HttpDataResult(const std::shared_ptr<Quorvale::BinaryData>& data, StatusCode status)
    : HttpDataResult(status, chunk_of(data))
{
}

HttpDataResult::HttpDataResult(std::vector<uint8_t> bytes, StatusCode status)
    : HttpDataResult(status, std::make_shared<detail::ByteChunk>(std::move(bytes)))
{
}

// The length is known before anything is sent, because the chunk never changes.
HttpDataResult::HttpDataResult(StatusCode status, std::shared_ptr<detail::ByteChunk> chunk)
    : HttpResult(status, static_cast<uint64_t>(chunk->bytes().size())), bytes_(std::move(chunk))
{
}

Task<void> HttpDataResult::send_body(std::shared_ptr<AsyncOutput> output)
{
    if (!detail::require(output != nullptr, "Harrowick::HttpDataResult::send_body", "output != NULL"))
        co_return;
    // Keeps this result, and so its chunk, alive until the write completes.
    auto self = shared_from(this);
    co_await output->write(bytes_);
}

} // namespace Harrowick
