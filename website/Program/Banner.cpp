#include "Banner.hpp"

#include <algorithm>

#include "SitePages.hpp"

std::vector<std::string> banner_lines(int32_t port)
{
    std::string rule;
    for (int i = 0; i < 63; ++i)
        rule += "═";
    std::vector<std::string> lines = {
        rule, "              🚀 Velt Framework Website", rule, "  Port: " + std::to_string(port), rule, "  Pages:",
    };
    for (const SitePage& page : site_pages) {
        // The route left-aligned in a column of 15, as printf's %-15s sets it.
        std::string route(page.route);
        route.resize(std::max<std::size_t>(route.size(), 15), ' ');
        lines.push_back("    " + route + "- " + std::string(page.label));
    }
    lines.insert(lines.end(), {rule, "", "Press Ctrl+C to stop the server", ""});
    return lines;
}

void write_banner(std::FILE* output, int32_t port)
{
    // The text is UTF-8 bytes written as they are, whatever the locale.
    for (const std::string& line : banner_lines(port)) {
        std::fputs(line.c_str(), output);
        std::fputc('\n', output);
        std::fflush(output);
    }
}
