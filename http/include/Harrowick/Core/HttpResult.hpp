#pragma once
// The response a handler gives back through the pipeline: a status, a table of response
// headers, flags that tell the compressors how it may be treated, an optional content
// length, and the writing of its body into a sink.
//
// Header names compare exactly (one value per name). The content length and the
// "Content-Length" header move together: setting a length writes the header, setting
// none removes it; the server and the compressors read the length, not the header.
// Operations that configure the result return it, so that calls chain.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <Quorvale/DataStructures/Dictionary.hpp>
#include <Quorvale/Enumerable.hpp>
#include <Quorvale/KeyValuePair.hpp>
#include <Quorvale/Object.hpp>
#include <Quorvale/Signal.hpp>

#include "../Forward.hpp"
#include "HttpResultFlag.hpp"
#include "StatusCode.hpp"
#include "Task.hpp"

namespace Harrowick {

class HttpResult : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("HarrowickHttpResult", Quorvale::Object)

    using Headers = Quorvale::DataStructures::Dictionary<std::string, std::string>;
    using Header = std::shared_ptr<Quorvale::KeyValuePair<std::string, std::string>>;

    const std::shared_ptr<Headers>& get_headers() const noexcept { return headers_; }

    StatusCode get_status() const noexcept { return status_; }
    // Emits notify_status when the value changes.
    void set_status(StatusCode status);

    HttpResultFlag get_flags() const noexcept { return flags_; }
    // Emits notify_flags when the value changes.
    void set_flags(HttpResultFlag flags);

    const std::optional<uint64_t>& get_content_length() const noexcept { return content_length_; }
    // Sets "Content-Length" to the length in decimal, or removes it for none.
    void set_content_length(std::optional<uint64_t> content_length);

    std::shared_ptr<HttpResult> set_flag(HttpResultFlag flag);
    std::shared_ptr<HttpResult> clear_flag(HttpResultFlag flag);
    // Whether the flags share at least one bit with `flag`.
    bool flag_is_set(HttpResultFlag flag) const noexcept { return static_cast<unsigned>(flags_ & flag) != 0; }

    // Replaces any value stored under exactly that name.
    std::shared_ptr<HttpResult> set_header(const std::string& header, const std::string& value);
    std::shared_ptr<HttpResult> clear_header(const std::string& header);
    // Sets each pair in order (another result's header table, for instance); later pairs
    // replace earlier ones of the same name.
    std::shared_ptr<HttpResult> set_all_headers(const std::shared_ptr<Quorvale::Enumerable<Header>>& headers);
    // Empties the table, then sets every pair. The content length is left as it was.
    void replace_headers(const std::shared_ptr<Quorvale::Enumerable<Header>>& headers);

    // Writes the body into `output`, once per response; throws the sink's error (or the
    // body's own read error).
    virtual Task<void> send_body(std::shared_ptr<AsyncOutput> output) = 0;

    // Emitted after the status or the flags changed.
    Quorvale::Signal<> notify_status;
    Quorvale::Signal<> notify_flags;

protected:
    HttpResult(StatusCode status, std::optional<uint64_t> content_length);

private:
    std::shared_ptr<Headers> headers_ = std::make_shared<Headers>();
    StatusCode status_;
    HttpResultFlag flags_{};
    std::optional<uint64_t> content_length_;
};

} // namespace Harrowick
