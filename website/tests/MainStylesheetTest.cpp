/*
 * Checks the text of main_stylesheet: that it is valid UTF-8 with every block and comment closed,
 * and that named blocks hold the declarations that the aurora widget, the polled fragments and the
 * layout rely on. block_of finds a block by the exact text of its header and returns what lies
 * between its braces, nested blocks included.
 */
#include <gtest/gtest.h>

#include <glib.h>

#include <string>
#include <string_view>
#include <vector>

#include "Styles/MainStylesheet.hpp"

namespace {

// The declarations of the first block whose header (selector or at-rule) is `header`,
// nested blocks included.
std::string block_of(std::string_view sheet, const std::string& header)
{
    std::size_t at = 0;
    // A match counts only at the start of the sheet or after a newline or space, so a search for
    // .nav-links skips div.nav-links. Otherwise the search resumes one character later.
    while ((at = sheet.find(header + " {", at)) != std::string_view::npos) {
        if (at == 0 || sheet[at - 1] == '\n' || sheet[at - 1] == ' ')
            break;
        ++at;
    }
    // A missing header yields an empty string, which the caller reports as a failure.
    if (at == std::string_view::npos)
        return {};
    std::size_t open = sheet.find('{', at);
    // Depth counts from the block's own opening brace, so the return happens at its matching
    // close. A sheet that ends first yields an empty string.
    int depth = 0;
    for (std::size_t i = open; i < sheet.size(); ++i) {
        if (sheet[i] == '{')
            ++depth;
        else if (sheet[i] == '}' && --depth == 0)
            return std::string(sheet.substr(open + 1, i - open - 1));
    }
    return {};
}

} // namespace

TEST(MainStylesheet, IsWellFormedUtf8)
{
    const std::string_view sheet = main_stylesheet();
    EXPECT_TRUE(g_utf8_validate(sheet.data(), static_cast<gssize>(sheet.size()), nullptr));

    // Every block and comment closes, so no rule swallows the ones after it.
    int depth = 0;
    for (std::size_t i = 0; i < sheet.size(); ++i) {
        // Comments are skipped whole, so braces inside them are not counted. i lands on the
        // closing slash, and the loop's increment moves past it.
        if (sheet.compare(i, 2, "/*") == 0) {
            i = sheet.find("*/", i + 2);
            ASSERT_NE(i, std::string_view::npos) << "unclosed comment";
            ++i;
        } else if (sheet[i] == '{') {
            ++depth;
        } else if (sheet[i] == '}') {
            // A closing brace with no open block would end a rule early.
            ASSERT_GT(depth, 0) << "stray } at " << i;
            --depth;
        }
    }
    EXPECT_EQ(depth, 0);
}

// The rules that the wave widget, the polled fragments and the layout rely on.
TEST(MainStylesheet, HoldsTheRulesOthersRelyOn)
{
    struct Case {
        std::string header;
        std::vector<std::string> declarations;
    };
    // Headers are matched literally, including the newline inside the two-selector view-transition
    // header. Declarations are matched as substrings, so single gradient stops can be checked. The
    // media-query rows also pin the nested rules' line breaks and indentation, so reformatting the
    // sheet breaks them.
    const Case cases[] = {
        {".aurora-wave",
         {"position: absolute;", "top: var(--wave-y, 30%);", "transparent 0%", "var(--wave-color1, #22c55e) 20%",
          "var(--wave-color2, #7c3aed) 50%", "var(--wave-color1, #22c55e) 80%", "transparent 100%",
          "opacity: var(--wave-opacity, 0.5);", "animation: aurora-pulse 4s ease-in-out infinite;",
          "animation-delay: var(--wave-delay, 0s);", "transition: top 2s ease-in-out, opacity 2s ease-in-out;"}},
        {".aurora-wave::after",
         {"animation: aurora-glow 4s ease-in-out infinite alternate;", "animation-delay: var(--wave-delay, 0s);"}},
        {".aurora-canvas", {"height: 400px;", "#050510 0%", "#0a0a20 50%", "#0f0f2a 100%", "position: relative;",
                            "overflow: hidden;"}},
        {"@keyframes aurora-pulse",
         {"opacity: var(--wave-opacity, 0.5);", "opacity: calc(var(--wave-opacity, 0.5) * 1.3);"}},
        {".aurora-wave.htmx-added", {"animation: aurora-pulse 4s ease-in-out infinite;"}},
        {"::view-transition-old(root),\n::view-transition-new(root)", {"animation-duration: 0.3s;"}},
        {"@media (max-width: 768px)",
         {".nav-links {\n    display: none;",
          ".features-grid,\n  .ecosystem-grid,\n  .footer-content {\n    grid-template-columns: 1fr;"}},
        {"@media (prefers-color-scheme: dark)",
         {"--color-bg: var(--gray-900);", "--color-surface: var(--gray-800);", "--color-text: var(--gray-50);",
          "--color-border: var(--gray-700);", "--color-primary: var(--purple-400);"}},
    };
    const std::string_view sheet = main_stylesheet();
    for (const Case& rule : cases) {
        SCOPED_TRACE(rule.header);
        std::string block = block_of(sheet, rule.header);
        ASSERT_FALSE(block.empty());
        for (const auto& declaration : rule.declarations)
            EXPECT_NE(block.find(declaration), std::string::npos) << declaration;
    }
}
