#pragma once
// One parsed HTTP request: the request target and its decoded path segments, the method
// and protocol version, the tables of headers, query arguments and cookies, the body as
// it arrives, the client address and the header values handlers read often.
//
// Immutable once built, so both of the server's threads read it without a lock. The
// tables are shared with whoever built them: header names match whatever their case
// when the header table was made by new_header_catalogue(), which the server does.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <Quorvale/DataStructures/ImmutableBuffer.hpp>
#include <Quorvale/Enumerable.hpp>
#include <Quorvale/Object.hpp>

#include "../Forward.hpp"
#include "Method.hpp"
#include "TextCatalogue.hpp"
#include "detail/MadeOnDemand.hpp"

namespace Harrowick {

namespace detail {

// The first values of the headers a request keeps in fields of its own, as whoever built
// its header table met them (the server does, while it collects the headers).
struct FrequentHeaders {
    std::optional<std::string> content_type;
    std::optional<std::string> content_length;
    std::optional<std::string> content_encoding;
    std::optional<std::string> user_agent;
    std::optional<std::string> referer;
};

} // namespace detail

class HttpRequest : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("HarrowickHttpRequest", Quorvale::Object)

    using Segments = Quorvale::DataStructures::ImmutableBuffer<std::string>;

    // `url` is the request target as received (path, then "?" and the query, undecoded);
    // `method` the method text. The path is split at "/" and each piece percent-decoded
    // once: empty pieces and pieces that do not decode ("%" without two hexadecimal
    // digits, an escaped zero byte) are dropped, "." and ".." are kept, and a decoded
    // "%2F" stays inside its segment. No argument may be null: create() checks them.
    HttpRequest(std::string url, std::string_view method, std::string version, std::shared_ptr<TextCatalogue> headers,
                std::shared_ptr<AsyncInput> request_body, std::shared_ptr<TextCatalogue> query,
                std::shared_ptr<TextCatalogue> cookies, std::optional<std::string> remote_address);
    // The same, given the first values of the headers read into fields, which must be
    // those of `headers`: the table is then not searched for them. A null query or cookie
    // table stands for an empty one, made when first asked for.
    HttpRequest(std::string url, std::string_view method, std::string version, std::shared_ptr<TextCatalogue> headers,
                std::shared_ptr<AsyncInput> request_body, std::shared_ptr<TextCatalogue> query,
                std::shared_ptr<TextCatalogue> cookies, std::optional<std::string> remote_address,
                detail::FrequentHeaders frequent);

    // A new request; a null table or body logs the failed check ("headers != NULL", …) as
    // a critical and gives null.
    static std::shared_ptr<HttpRequest> create(std::string url, std::string_view method, std::string version,
                                               std::shared_ptr<TextCatalogue> headers,
                                               std::shared_ptr<AsyncInput> request_body,
                                               std::shared_ptr<TextCatalogue> query,
                                               std::shared_ptr<TextCatalogue> cookies,
                                               std::optional<std::string> remote_address);

    const std::string& get_raw_path() const noexcept { return raw_path_; }
    Method get_method() const noexcept { return method_; }
    const std::string& get_version() const noexcept { return version_; }
    const std::shared_ptr<Segments>& get_path_components() const noexcept
    {
        return path_components_.get([this] { return std::make_shared<Segments>(path_segments_); });
    }
    // The same segments as a plain list, for look-ups made on every request.
    const std::vector<std::string>& get_path_segments() const noexcept { return path_segments_; }
    // The undecoded text between the first and the second "?" of the target; "" without one.
    const std::string& get_query_string() const noexcept { return query_string_; }
    const std::shared_ptr<TextCatalogue>& get_headers() const noexcept { return headers_; }
    const std::shared_ptr<TextCatalogue>& get_query_params() const noexcept { return query_params_.get(); }
    const std::shared_ptr<TextCatalogue>& get_cookies() const noexcept { return cookies_.get(); }
    const std::shared_ptr<AsyncInput>& get_request_body() const noexcept { return request_body_; }
    // The first Content-Type value, or "".
    const std::string& get_content_type() const noexcept { return content_type_; }
    // The first Content-Length value read as g_ascii_strtoll does in base 10, or 0.
    int64_t get_content_length() const noexcept { return content_length_; }
    const std::optional<std::string>& get_content_encoding() const noexcept { return content_encoding_; }
    const std::optional<std::string>& get_remote_address() const noexcept { return remote_address_; }
    const std::optional<std::string>& get_user_agent() const noexcept { return user_agent_; }
    const std::optional<std::string>& get_referer() const noexcept { return referer_; }

    // The first value stored under the name, or nothing.
    std::optional<std::string> get_header(const std::string& name) const { return headers_->try_get_any(name); }
    std::optional<std::string> get_query(const std::string& name) const
    {
        return get_query_params()->try_get_any(name);
    }
    std::optional<std::string> get_cookie(const std::string& name) const { return get_cookies()->try_get_any(name); }

    // The first value stored under the name, else `default_value`.
    std::string get_header_or_default(const std::string& name, const std::string& default_value) const;
    std::string get_query_or_default(const std::string& name, const std::string& default_value) const;
    std::string get_cookie_or_default(const std::string& name, const std::string& default_value) const;

    // Every value stored under the name, in the order stored; empty when there is none.
    std::shared_ptr<Quorvale::Enumerable<std::string>> get_header_all(const std::string& name) const
    {
        return headers_->get_or_empty(name);
    }
    std::shared_ptr<Quorvale::Enumerable<std::string>> get_query_all(const std::string& name) const
    {
        return get_query_params()->get_or_empty(name);
    }
    std::shared_ptr<Quorvale::Enumerable<std::string>> get_cookie_all(const std::string& name) const
    {
        return get_cookies()->get_or_empty(name);
    }

    bool has_header(const std::string& name) const { return headers_->has(name); }
    bool has_query(const std::string& name) const { return get_query_params()->has(name); }
    bool has_cookie(const std::string& name) const { return get_cookies()->has(name); }

    // Case-sensitive substring tests on the content type.
    bool is_form_urlencoded() const noexcept;
    bool is_json() const noexcept;
    bool is_multipart() const noexcept;

private:
    std::string raw_path_;
    Method method_;
    std::string version_;
    std::vector<std::string> path_segments_;
    // Made from path_segments_ when first asked for.
    detail::MadeOnDemand<Segments> path_components_;
    std::string query_string_;
    std::shared_ptr<TextCatalogue> headers_;
    detail::MadeOnDemand<TextCatalogue> query_params_;
    detail::MadeOnDemand<TextCatalogue> cookies_;
    std::shared_ptr<AsyncInput> request_body_;
    std::string content_type_;
    int64_t content_length_ = 0;
    std::optional<std::string> content_encoding_;
    std::optional<std::string> remote_address_;
    std::optional<std::string> user_agent_;
    std::optional<std::string> referer_;
};

} // namespace Harrowick
