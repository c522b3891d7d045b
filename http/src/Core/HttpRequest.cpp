/*
 * Builds an HttpRequest from already parsed request parts. create checks the required tables, and
 * the public constructor looks up the frequent headers once. The private constructor decodes the
 * path segments and query string from the raw URL and stores those headers as fields. The
 * content-type checks are then substring tests on one stored string.
 */
#include "Harrowick/Core/HttpRequest.hpp"

#include <glib.h>

#include <Quorvale/Quorvale.hpp>

#include "Harrowick/Core/AsyncInput.hpp"
#include "TargetParsing.hpp"
#include "Harrowick/Log.hpp"

namespace Harrowick {

namespace {

// Five lookups made once per request; each gives a value or none, in the order the FrequentHeaders
// fields take them.
detail::FrequentHeaders frequent_headers_of(TextCatalogue& table)
{
    return {table.try_get_any("Content-Type"), table.try_get_any("Content-Length"),
            table.try_get_any("Content-Encoding"), table.try_get_any("User-Agent"), table.try_get_any("Referer")};
}

} // namespace

// headers is passed by copy, not moved, because argument evaluation order is unspecified and
// frequent_headers_of dereferences it in the same call; it must not be null, which create checks.
HttpRequest::HttpRequest(std::string url, std::string_view method, std::string version,
                         std::shared_ptr<TextCatalogue> headers, std::shared_ptr<AsyncInput> request_body,
                         std::shared_ptr<TextCatalogue> query, std::shared_ptr<TextCatalogue> cookies,
                         std::optional<std::string> remote_address)
    : HttpRequest(std::move(url), method, std::move(version), headers, std::move(request_body), std::move(query),
                  std::move(cookies), std::move(remote_address), frequent_headers_of(*headers))
{
}

HttpRequest::HttpRequest(std::string url, std::string_view method, std::string version,
                         std::shared_ptr<TextCatalogue> headers, std::shared_ptr<AsyncInput> request_body,
                         std::shared_ptr<TextCatalogue> query, std::shared_ptr<TextCatalogue> cookies,
                         std::optional<std::string> remote_address, detail::FrequentHeaders frequent)
    : raw_path_(std::move(url)), method_(method_from_string(method)), version_(std::move(version)),
      path_segments_(detail::decode_path(raw_path_)), path_components_(nullptr),
      query_string_(detail::query_string_of(raw_path_)), headers_(std::move(headers)),
      query_params_(std::move(query)), cookies_(std::move(cookies)), request_body_(std::move(request_body)),
      content_type_(std::move(frequent.content_type).value_or("")),
      content_encoding_(std::move(frequent.content_encoding)), remote_address_(std::move(remote_address)),
      user_agent_(std::move(frequent.user_agent)), referer_(std::move(frequent.referer))
{
    // Parsed base 10 from the leading digits with no check of what follows, so "12abc" gives 12
    // and "abc" gives 0.
    if (frequent.content_length)
        content_length_ = g_ascii_strtoll(frequent.content_length->c_str(), nullptr, 10);
}

std::shared_ptr<HttpRequest> HttpRequest::create(std::string url, std::string_view method, std::string version,
                                                 std::shared_ptr<TextCatalogue> headers,
                                                 std::shared_ptr<AsyncInput> request_body,
                                                 std::shared_ptr<TextCatalogue> query,
                                                 std::shared_ptr<TextCatalogue> cookies,
                                                 std::optional<std::string> remote_address)
{
    constexpr const char* function = "Harrowick::HttpRequest::create";
    // The || stops at the first null argument, so only that one is reported before null is
    // returned.
    if (!detail::require(headers != nullptr, function, "headers != NULL") ||
        !detail::require(request_body != nullptr, function, "request_body != NULL") ||
        !detail::require(query != nullptr, function, "query != NULL") ||
        !detail::require(cookies != nullptr, function, "cookies != NULL"))
        return nullptr;
    return std::make_shared<HttpRequest>(std::move(url), method, std::move(version), std::move(headers),
                                         std::move(request_body), std::move(query), std::move(cookies),
                                         std::move(remote_address));
}

std::string HttpRequest::get_header_or_default(const std::string& name, const std::string& default_value) const
{
    // The default is used only when the header is absent; a header present with an empty value
    // gives the empty string.
    return get_header(name).value_or(default_value);
}

std::string HttpRequest::get_query_or_default(const std::string& name, const std::string& default_value) const
{
    return get_query(name).value_or(default_value);
}

std::string HttpRequest::get_cookie_or_default(const std::string& name, const std::string& default_value) const
{
    return get_cookie(name).value_or(default_value);
}

bool HttpRequest::is_form_urlencoded() const noexcept
{
    // A substring test, so a type with parameters such as "application/x-www-form-urlencoded;
    // charset=utf-8" still matches.
    return content_type_.find("application/x-www-form-urlencoded") != std::string::npos;
}

bool HttpRequest::is_json() const noexcept { return content_type_.find("application/json") != std::string::npos; }

bool HttpRequest::is_multipart() const noexcept
{
    return content_type_.find("multipart/form-data") != std::string::npos;
}

} // namespace Harrowick
