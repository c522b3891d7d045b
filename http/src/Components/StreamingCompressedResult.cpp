/*
 * Wraps another result so that its body is compressed as it streams. The constructor takes the
 * inner status, leaves the length unknown, and copies the inner headers except content-length and
 * content-encoding. send_body pipes the inner body through the output that open_output makes, then
 * calls finish on that output.
 */
#include "Harrowick/Components/StreamingCompressedResult.hpp"

#include "Harrowick/Components/Compressor.hpp"
#include "Harrowick/Log.hpp"

namespace Harrowick {

StreamingCompressedResult::StreamingCompressedResult(std::shared_ptr<HttpResult> inner_result)
    : HttpResult(inner_result->get_status(), std::nullopt), inner_result_(std::move(inner_result))
{
    Compressor::copy_headers(inner_result_, this, {"content-length", "content-encoding"});
}

Task<void> StreamingCompressedResult::send_body(std::shared_ptr<AsyncOutput> output)
{
    if (!detail::require(output != nullptr, "Harrowick::StreamingCompressedResult::send_body", "output != NULL"))
        co_return;
    // Keeps this result, and with it inner_result_, alive while the coroutine is suspended.
    auto self = shared_from(this);
    std::shared_ptr<CompressingAsyncOutput> sink = open_output(std::move(output));
    co_await inner_result_->send_body(sink);
    co_await sink->finish();
}

} // namespace Harrowick
