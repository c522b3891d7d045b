#include "Harrowick/Core/HttpDataResult.hpp"

#include "ByteChunk.hpp"
#include "Harrowick/Core/AsyncOutput.hpp"
#include "Harrowick/Log.hpp"

namespace Harrowick {

namespace {

std::vector<uint8_t> copy_of(const std::shared_ptr<Quorvale::BinaryData>& data)
{
    std::vector<uint8_t> bytes;
    if (detail::require(data != nullptr, "Harrowick::HttpDataResult::HttpDataResult", "data != NULL"))
        detail::append_bytes(*data, bytes);
    return bytes;
}

} // namespace

HttpDataResult::HttpDataResult(const std::shared_ptr<Quorvale::BinaryData>& data, StatusCode status)
    : HttpDataResult(copy_of(data), status)
{
}

HttpDataResult::HttpDataResult(std::vector<uint8_t> bytes, StatusCode status)
    : HttpResult(status, static_cast<uint64_t>(bytes.size())),
      bytes_(std::make_shared<detail::ByteChunk>(std::move(bytes)))
{
}

Task<void> HttpDataResult::send_body(std::shared_ptr<AsyncOutput> output)
{
    if (!detail::require(output != nullptr, "Harrowick::HttpDataResult::send_body", "output != NULL"))
        co_return;
    auto self = shared_from(this);
    co_await output->write(bytes_);
}

} // namespace Harrowick
