#pragma once
// Choosing a content coding from a request's Accept-Encoding, and telling caches that the
// choice depends on it.

#include <optional>
#include <string>
#include <string_view>

#include "Harrowick/Forward.hpp"

#include "../Core/HeaderText.hpp"

namespace Harrowick::detail {

// Whether the Accept-Encoding list `accept_encoding` accepts the coding `token`. Codings
// compare without regard to letter case ("x-gzip" counts as "gzip"); a coding whose
// q-value is 0 is refused; "*" stands for every coding the list does not name; parameters
// other than q are ignored.
bool accepts_encoding(std::string_view accept_encoding, std::string_view token);

// Every Accept-Encoding value of the request joined into one list, or nothing when it has
// none.
std::optional<std::string> accept_encoding_of(const HttpRequest& request);

// The value of the response header named `name` in any letter case, or nothing.
std::optional<std::string> find_header(const HttpResult& result, std::string_view name);

// Whether the response's Content-Encoding (name and value in any case) names a coding
// other than identity.
bool is_encoded(const HttpResult& result);

// Adds "Accept-Encoding" to the response's Vary header, keeping what it lists; a Vary of
// "*" or one that lists it already stays as it is.
void add_vary_accept_encoding(HttpResult& result);

} // namespace Harrowick::detail
