/*
 * Reads a request's Accept-Encoding and edits a response's Vary and Content-Encoding checks for
 * the compressors. Elements are split with take_until and trim, and names are compared with
 * same_ignoring_case.
 */
#include "ContentNegotiation.hpp"

#include <glib.h>

#include <Quorvale/Quorvale.hpp>

#include "Harrowick/Core/HttpRequest.hpp"
#include "Harrowick/Core/HttpResult.hpp"

#include "../Core/HeaderText.hpp"

namespace Harrowick::detail {

namespace {

// "0", "0." and "0.000" are zero; any other value, well formed or not, is not.
bool is_zero_quality(std::string_view value)
{
    if (value.empty() || value[0] != '0')
        return false;
    value.remove_prefix(1);
    if (value.empty())
        return true;
    // "0.000" is zero, but "0.5" and "00" are not. For "00", the character left after the first
    // '0' is not a '.'.
    return value[0] == '.' && value.find_first_not_of('0', 1) == std::string_view::npos;
}

bool names_coding(std::string_view coding, std::string_view token)
{
    // The "x-gzip" alias counts only when the token asked for is gzip.
    return same_ignoring_case(coding, token) || (same_ignoring_case(token, "gzip") && same_ignoring_case(coding, "x-gzip"));
}

} // namespace

bool accepts_encoding(std::string_view accept_encoding, std::string_view token)
{
    std::optional<bool> named;
    std::optional<bool> wildcard;
    while (!accept_encoding.empty()) {
        std::string_view element = take_until(accept_encoding, ',');
        std::string_view coding = trim(take_until(element, ';'));
        // Empty elements, as in "gzip,,br", are skipped.
        if (coding.empty())
            continue;
        bool refused = false;
        while (!element.empty()) {
            std::string_view value = take_until(element, ';');
            std::string_view name = trim(take_until(value, '='));
            // If an element repeats q, its last q decides.
            if (same_ignoring_case(name, "q"))
                refused = is_zero_quality(trim(value));
        }
        // The first element that names the coding decides for it.
        if (names_coding(coding, token) && !named)
            named = !refused;
        else if (coding == "*" && !wildcard)
            wildcard = !refused;
    }
    // For "gzip;q=0, *", gzip is refused because its named element wins over the wildcard, while
    // br is accepted through "*". With neither a named element nor a wildcard, the answer is no.
    return named.value_or(wildcard.value_or(false));
}

std::optional<std::string> accept_encoding_of(const HttpRequest& request)
{
    auto values = request.get_header_all("Accept-Encoding")->to_array();
    if (values.empty())
        return std::nullopt;
    // Several Accept-Encoding lines are joined with ", " so accepts_encoding reads them as one
    // list.
    std::string joined;
    for (const std::string& value : values) {
        if (!joined.empty())
            joined += ", ";
        joined += value;
    }
    return joined;
}

std::optional<std::string> find_header(const HttpResult& result, std::string_view name)
{
    for (const HttpResult::Header& header : result.get_headers()->to_array())
        if (same_ignoring_case(header->get_key(), name))
            return header->get_value();
    return std::nullopt;
}

bool is_encoded(const HttpResult& result)
{
    auto encoding = find_header(result, "Content-Encoding");
    // Leading and trailing blanks are trimmed before the comparison, so " Identity " also counts
    // as no coding.
    return encoding && !same_ignoring_case(trim(*encoding), "identity");
}

void add_vary_accept_encoding(HttpResult& result)
{
    constexpr std::string_view accept_encoding = "Accept-Encoding";
    auto& headers = result.get_headers();
    // Only the first Vary header is looked at. For example, "Origin" becomes "Origin,
    // Accept-Encoding", and a blank value becomes "Accept-Encoding".
    for (const HttpResult::Header& header : headers->to_array()) {
        if (!same_ignoring_case(header->get_key(), "Vary"))
            continue;
        std::string_view rest = header->get_value();
        while (!rest.empty()) {
            std::string_view field = trim(take_until(rest, ','));
            if (field == "*" || same_ignoring_case(field, accept_encoding))
                return;
        }
        std::string kept(trim(header->get_value()));
        headers->set(header->get_key(), kept.empty() ? std::string(accept_encoding) : kept + ", Accept-Encoding");
        return;
    }
    // If there is no Vary header, a new one is added.
    headers->set("Vary", std::string(accept_encoding));
}

} // namespace Harrowick::detail
