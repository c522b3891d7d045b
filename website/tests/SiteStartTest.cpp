// The program as a user starts it: its arguments, its banner, its lines on standard
// error and its exit status.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "HttpHarness.hpp"
#include "Program/Banner.hpp"
#include "SiteProcess.hpp"

using namespace VeltWebsiteTests;
using HarrowickTests::HttpClient;

namespace {

// Each banner line gets its own trailing newline, so the result equals standard output exactly
// when the program printed only the banner. The port is an int32_t so that out-of-range values
// such as -1 or 65536 can be rendered too.
std::string banner(int32_t port)
{
    std::string text;
    for (const std::string& line : banner_lines(port))
        text += line + "\n";
    return text;
}

} // namespace

TEST(SiteStart, ServesOnTheFirstArgumentsLeadingDigitsAfterItsBannerAndStartLines)
{
    struct Case {
        std::string argument_suffix;
        std::vector<std::string> further;
    };
    // Three argument shapes: a bare port, a port followed by non-digits (only the leading digits
    // should count), and a port followed by a further argument that should be ignored.
    const Case cases[] = {{"", {}}, {"abc", {}}, {"", {"7"}}};
    for (const Case& c : cases) {
        uint16_t port = free_port();
        std::vector<std::string> arguments = {std::to_string(port) + c.argument_suffix};
        arguments.insert(arguments.end(), c.further.begin(), c.further.end());
        SCOPED_TRACE(arguments.front());
        SiteProcess site(arguments);
        ASSERT_TRUE(site.serves_on(port)) << site.standard_error();
        EXPECT_EQ(HttpClient().fetch(site.url("/")).status, 200);
        EXPECT_EQ(site.standard_output(), banner(port));
        // regex_match must cover all of standard error, so exactly these two lines may appear,
        // with any number of milliseconds in the second.
        EXPECT_TRUE(std::regex_match(site.standard_error(),
                                     std::regex("\\[Harrowick\\] Web application using port " + std::to_string(port) +
                                                "\n\\[Harrowick\\] Intialised application in [0-9]+ms\n")))
            << site.standard_error();
    }
}

TEST(SiteStart, WithoutAnArgumentServesOn8080)
{
    // Asserted up front so that a busy 8080 fails with a clear reason instead of a misleading
    // serving failure.
    ASSERT_TRUE(port_is_free(8080)) << "this test needs port 8080 free";
    SiteProcess site({});
    ASSERT_TRUE(site.serves_on(8080)) << site.standard_error();
    EXPECT_EQ(site.standard_output(), banner(8080));
}

TEST(SiteStart, APortOutsideTheTcpRangeEndsWithAnErrorAfterTheBanner)
{
    struct Case {
        std::string argument;
        int32_t port;
    };
    // The last case overflows a 32-bit int, and the test expects the program to clamp it to
    // 2147483647 rather than wrap, both in the banner and in the error line.
    const Case cases[] = {{"-1", -1}, {"65536", 65536}, {"99999999999999", 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        SiteProcess site({c.argument});
        // Only a normal exit with status 1 matches; still running after the limit, or ending by a
        // signal, yields nothing and fails.
        EXPECT_EQ(site.wait_for_exit(), 1);
        EXPECT_EQ(site.standard_output(), banner(c.port));
        EXPECT_EQ(site.standard_error(), "Error: Port " + std::to_string(c.port) + " is outside the range 0 to 65535\n");
    }
}

TEST(SiteStart, AnArgumentWithoutDigitsGivesPortZeroAndTheSiteRuns)
{
    SiteProcess site({"abc"});
    // Start-up is done once the daemon is about to start; a daemon that cannot start ends
    // the process at once.
    ASSERT_TRUE(site.printed_on_error("[Harrowick] Intialised application in ")) << site.standard_error();
    // Still running after 500 ms after start-up finished counts as the site running.
    EXPECT_FALSE(site.wait_for_exit(std::chrono::milliseconds(500)).has_value()) << site.standard_error();
    EXPECT_EQ(site.standard_output(), banner(0));
    // A substring search, unlike the exact match elsewhere, leaves the other lines of standard
    // error free.
    EXPECT_NE(site.standard_error().find("[Harrowick] Web application using port 0\n"), std::string::npos);
}
