#pragma once
// The browser-side files that the framework serves itself from memory, under
// "/_velt/res/": one, the htmx client script. A `script` element with velt-res set to a
// resource's identifier renders with src set to the resource's path.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Velt {

enum class StaticResource {
    // htmx 2.0.8, minified: "htmx.js", served as "text/javascript".
    HTMX = 0,
};

struct StaticResourceInfo {
    StaticResource value;
    std::string_view name;
    std::string_view nick;
};

// Every static resource with its registered name and nick.
inline constexpr std::array<StaticResourceInfo, 1> static_resource_values{{
    {StaticResource::HTMX, "VELT_STATIC_RESOURCE_HTMX", "htmx"},
}};

// The resource whose identifier is exactly `identifier` ("htmx.js"); nothing for any
// other text, the nick included.
std::optional<StaticResource> static_resource_from_identifier(std::string_view identifier);

std::string_view get_identifier(StaticResource resource);
std::string_view get_content_type(StaticResource resource);
// "/_velt/res/" followed by the identifier.
std::string get_path(StaticResource resource);
// The resource's bytes as built into the library.
std::string_view get_content(StaticResource resource);

} // namespace Velt
