#pragma once
// A response whose body is copied from a GIO input stream, block by block, from its
// current position to its end; the stream is not closed, so a second sending writes
// nothing more.

#include <gio/gio.h>

#include <cstdint>
#include <optional>

#include "HttpResult.hpp"
#include "detail/GLib.hpp"

namespace Harrowick {

class HttpStreamResult : public HttpResult {
public:
    QUORVALE_TYPE("HarrowickHttpStreamResult", HttpResult)

    // Keeps a reference to `stream`; `content_length` may be unknown.
    HttpStreamResult(GInputStream* stream, std::optional<uint64_t> content_length, StatusCode status);

    Task<void> send_body(std::shared_ptr<AsyncOutput> output) override;

private:
    detail::GObjectPtr<GInputStream> stream_;
};

} // namespace Harrowick
