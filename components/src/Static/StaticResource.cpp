/*
 * Describes each client resource embedded in the library: its identifier, content type, URL path
 * and bytes.
 */
#include "Velt/Static/StaticResource.hpp"

#include <cstddef>

namespace Velt {

namespace detail {
// Generated at build time from Static/htmx.min.js.
extern const unsigned char htmx_script[];
extern const std::size_t htmx_script_size;
} // namespace detail

std::optional<StaticResource> static_resource_from_identifier(std::string_view identifier)
{
    // Linear search by identifier; an unknown identifier gives nullopt.
    for (const auto& info : static_resource_values)
        if (get_identifier(info.value) == identifier)
            return info.value;
    return std::nullopt;
}

std::string_view get_identifier(StaticResource resource)
{
    switch (resource) {
    case StaticResource::HTMX:
        return "htmx.js";
    }
    // A value outside the enumerators gets an empty view here and in the two functions below that
    // switch on it.
    return {};
}

std::string_view get_content_type(StaticResource resource)
{
    switch (resource) {
    case StaticResource::HTMX:
        return "text/javascript";
    }
    return {};
}

// HTMX maps to "/_velt/res/htmx.js".
std::string get_path(StaticResource resource) { return "/_velt/res/" + std::string(get_identifier(resource)); }

std::string_view get_content(StaticResource resource)
{
    switch (resource) {
    case StaticResource::HTMX:
        // Uses the stored size, so the bytes need no terminator.
        return {reinterpret_cast<const char*>(detail::htmx_script), detail::htmx_script_size};
    }
    return {};
}

} // namespace Velt
