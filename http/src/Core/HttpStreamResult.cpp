/*
 * A result whose body is read from a GIO input stream. The constructor takes a reference on the
 * stream, and send_body hands it to the output's write_stream.
 */
#include "Harrowick/Core/HttpStreamResult.hpp"

#include "Harrowick/Core/AsyncOutput.hpp"
#include "Harrowick/Log.hpp"

namespace Harrowick {

HttpStreamResult::HttpStreamResult(GInputStream* stream, std::optional<uint64_t> content_length, StatusCode status)
    : HttpResult(status, content_length), stream_(detail::GObjectPtr<GInputStream>::ref(stream))
{
    // A null stream is only reported; the result is still built, and send_body then writes
    // nothing.
    detail::require(stream != nullptr, "Harrowick::HttpStreamResult::HttpStreamResult", "stream != NULL");
}

Task<void> HttpStreamResult::send_body(std::shared_ptr<AsyncOutput> output)
{
    if (!detail::require(output != nullptr, "Harrowick::HttpStreamResult::send_body", "output != NULL") || !stream_)
        co_return;
    // Keeps the result, and the stream reference it holds, alive until writing ends.
    auto self = shared_from(this);
    co_await output->write_stream(stream_.get());
}

} // namespace Harrowick
