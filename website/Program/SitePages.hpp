#pragma once
// The site's pages as the banner lists them and start-up registers them, in that order.

#include <array>
#include <string_view>

struct SitePage {
    std::string_view route;
    std::string_view label;
};

inline constexpr std::array<SitePage, 5> site_pages{{
    {"/", "Home"},
    {"/features", "Features"},
    {"/ecosystem", "Ecosystem (Harrowick, Wendrift, Velt)"},
    {"/demo", "Interactive Demo"},
    {"/freedom", "Free/Libre Philosophy"},
}};
