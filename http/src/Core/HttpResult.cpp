/*
 * Holds a result's status, flags and header table, and keeps Content-Length in the table in step
 * with the stored length. The status and flag setters emit their notify signals only when the
 * value changes. The chainable setters return a shared pointer to this result so calls can be
 * strung together.
 */
#include "Harrowick/Core/HttpResult.hpp"

#include <Quorvale/Quorvale.hpp>

#include "Harrowick/Log.hpp"

namespace Harrowick {

HttpResult::HttpResult(StatusCode status, std::optional<uint64_t> content_length) : status_(status)
{
    set_content_length(content_length);
}

void HttpResult::set_status(StatusCode status)
{
    // Setting the same status again emits nothing, so listeners see only real changes.
    if (status == status_)
        return;
    status_ = status;
    notify_status.emit();
}

void HttpResult::set_flags(HttpResultFlag flags)
{
    if (flags == flags_)
        return;
    flags_ = flags;
    notify_flags.emit();
}

void HttpResult::set_content_length(std::optional<uint64_t> content_length)
{
    content_length_ = content_length;
    // An unknown length removes the header, so a body of unknown size goes out with no
    // Content-Length.
    if (content_length)
        headers_->set("Content-Length", std::to_string(*content_length));
    else
        headers_->remove("Content-Length");
}

std::shared_ptr<HttpResult> HttpResult::set_flag(HttpResultFlag flag)
{
    // Flags 0b01 with flag 0b10 give 0b11; setting a flag already set leaves flags_ equal and
    // emits nothing.
    set_flags(flags_ | flag);
    // shared_from needs the result to be owned by a shared_ptr already, so these setters can't be
    // used from a constructor.
    return shared_from(this);
}

std::shared_ptr<HttpResult> HttpResult::clear_flag(HttpResultFlag flag)
{
    set_flags(flags_ & ~flag);
    return shared_from(this);
}

std::shared_ptr<HttpResult> HttpResult::set_header(const std::string& header, const std::string& value)
{
    headers_->set(header, value);
    return shared_from(this);
}

std::shared_ptr<HttpResult> HttpResult::clear_header(const std::string& header)
{
    headers_->remove(header);
    return shared_from(this);
}

std::shared_ptr<HttpResult> HttpResult::set_all_headers(const std::shared_ptr<Quorvale::Enumerable<Header>>& headers)
{
    if (detail::require(headers != nullptr, "Harrowick::HttpResult::set_all_headers", "headers != NULL")) {
        // Read first: the table given may be this one.
        for (const Header& pair : headers->to_array())
            headers_->set(pair->get_key(), pair->get_value());
    }
    return shared_from(this);
}

void HttpResult::replace_headers(const std::shared_ptr<Quorvale::Enumerable<Header>>& headers)
{
    if (!detail::require(headers != nullptr, "Harrowick::HttpResult::replace_headers", "headers != NULL"))
        return;
    // Copied before the clear, so that replacing the headers with this result's own table keeps
    // its pairs.
    auto pairs = headers->to_array();
    headers_->clear();
    for (const Header& pair : pairs)
        headers_->set(pair->get_key(), pair->get_value());
}

} // namespace Harrowick
