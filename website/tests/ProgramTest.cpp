/*
 * Checks the program's helpers against fixed expected values: port parsing from text and from the
 * argument list, the startup banner lines, and the inline style string for an aurora wave. Each
 * table-driven test loops over its cases under a SCOPED_TRACE, so a failure names the input that
 * broke.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Components/AuroraWaveStyle.hpp"
#include "Program/Banner.hpp"
#include "Program/PortArgument.hpp"

TEST(PortArgument, ReadsTheLeadingNumberAsAtoiDoesWithoutOverflowing)
{
    struct Case {
        const char* text;
        int32_t port;
    };
    // The cases pin the behaviour. Leading white space and a sign are accepted, and reading stops
    // at the first non-digit, so "0x50" reads as 0 and " 12 34" as 12. Anything past the int32
    // range saturates to INT32_MAX or INT32_MIN instead of wrapping.
    const Case cases[] = {
        {"8081", 8081},
        {"8081abc", 8081},
        {"  \t\n42", 42},
        {"+9000", 9000},
        {"-1", -1},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {" 12 34", 12},
        {"0x50", 0},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"99999999999999999999999", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-99999999999999999999999", INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_port(c.text), c.port);
    }
}

// Only argv[1] is read, so "7070" is ignored. With no argument the port is 8080.
TEST(PortArgument, TakesTheFirstArgumentOnlyAndDefaultsTo8080)
{
    const char* alone[] = {"velt-website"};
    const char* two[] = {"velt-website", "9090", "7070"};
    EXPECT_EQ(port_from_arguments(1, alone), 8080);
    EXPECT_EQ(port_from_arguments(3, two), 9090);
}

TEST(Banner, ListsThePortAndEveryPageRouteInColumns)
{
    // The horizontal rule is 63 copies of the double-line box-drawing character, repeated between
    // each section of the banner.
    const std::string rule = [] {
        std::string text;
        for (int i = 0; i < 63; ++i)
            text += "\u2550";
        return text;
    }();
    const std::vector<std::string> expected = {
        rule,
        "              \U0001F680 Velt Framework Website",
        rule,
        "  Port: -1",
        rule,
        "  Pages:",
        "    /              - Home",
        "    /features      - Features",
        "    /ecosystem     - Ecosystem (Harrowick, Wendrift, Velt)",
        "    /demo          - Interactive Demo",
        "    /freedom       - Free/Libre Philosophy",
        rule,
        "",
        "Press Ctrl+C to stop the server",
        "",
    };
    // A port of -1 is printed unchanged, which shows the banner formats whatever value it is
    // given.
    EXPECT_EQ(banner_lines(-1), expected);
}

TEST(AuroraWaveStyle, WritesEachCustomPropertyWithItsUnitAndNumbersInShortestExactForm)
{
    struct Case {
        AuroraWaveStyle wave;
        std::string style;
    };
    // The first case shows simple values printed plainly. The second shows 0.1, 0.6 and 1e-7
    // printed with 17 significant digits, zero printed as "0", and the tiny delay printed in
    // exponent form. Each property carries its own unit suffix, in field order.
    const Case cases[] = {
        {{42.5, 18, 1.25, "#22c55e", "#16a34a", 0.5, 2},
         "--wave-y: 42.5%; --wave-amplitude: 18px; --wave-freq: 1.25; --wave-color1: #22c55e; "
         "--wave-color2: #16a34a; --wave-opacity: 0.5; --wave-delay: 2s; animation-delay: var(--wave-delay);"},
        {{30, 0.1, 0, "#7c3aed", "#a855f7", 0.6, 1e-7},
         "--wave-y: 30%; --wave-amplitude: 0.10000000000000001px; --wave-freq: 0; --wave-color1: #7c3aed; "
         "--wave-color2: #a855f7; --wave-opacity: 0.59999999999999998; --wave-delay: 9.9999999999999995e-08s; "
         "animation-delay: var(--wave-delay);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(aurora_wave_style(c.wave), c.style);
    }
}
