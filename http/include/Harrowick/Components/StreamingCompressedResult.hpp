#pragma once
// A response that compresses another response's body while the server sends it: the
// inner response's status and headers (but no "Content-Length" or "Content-Encoding"), no
// content length, no flags. Each compressor supplies the sink that does the encoding.

#include <memory>

#include "../Core/HttpResult.hpp"
#include "CompressingAsyncOutput.hpp"

namespace Harrowick {

class StreamingCompressedResult : public HttpResult {
public:
    QUORVALE_TYPE("HarrowickStreamingCompressedResult", HttpResult)

    const std::shared_ptr<HttpResult>& get_inner_result() const noexcept { return inner_result_; }

    // Sends the inner body through a new compressing sink over `output`, then finishes the
    // sink. The first error (setting up the sink, the inner body, the encoder, `output`)
    // is thrown; the compressed stream then has no end.
    Task<void> send_body(std::shared_ptr<AsyncOutput> output) override;

protected:
    // `inner_result` must not be null.
    explicit StreamingCompressedResult(std::shared_ptr<HttpResult> inner_result);

    // A new sink that compresses into `downstream`.
    virtual std::shared_ptr<CompressingAsyncOutput> open_output(std::shared_ptr<AsyncOutput> downstream) = 0;

private:
    std::shared_ptr<HttpResult> inner_result_;
};

} // namespace Harrowick
