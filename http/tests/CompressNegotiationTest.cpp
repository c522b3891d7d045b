// Accept-Encoding read as a list of codings with q-values, and Vary extended rather than
// replaced.

#include <Harrowick/Harrowick.hpp>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Components/ContentNegotiation.hpp"

using namespace Harrowick;

namespace {

// Each row gives an Accept-Encoding value, a coding and whether accepts_encoding takes that
// coding. The rows show that coding names match whatever their case, spaces around members and
// parameters are skipped, x-gzip counts as gzip, and only whole list members match. A q of zero in
// any spelling refuses the coding, while a q that is not a number, or a parameter other than q,
// leaves it accepted.
TEST(AcceptEncoding, ListsCodingsWithQualities)
{
    struct Row {
        std::string header;
        std::string token;
        bool accepted;
    };
    // The last rows show that "*" decides only for codings the list does not name. A coding listed
    // twice is refused when one of its entries has q=0.
    const std::vector<Row> rows{
        {"gzip", "gzip", true},
        {"gzip, deflate, br, zstd", "br", true},
        {"GZip", "gzip", true},
        {"  br  ;  q=0.5 ,gzip", "br", true},
        {"x-gzip", "gzip", true},
        {"x-gzip", "br", false},
        {"gzip;q=0", "gzip", false},
        {"gzip; Q=0.000", "gzip", false},
        {"gzip;q=0.", "gzip", false},
        {"gzip;q=0.001", "gzip", true},
        {"gzip;q=1.0", "gzip", true},
        {"gzip;q=nonsense", "gzip", true},
        {"gzip;level=0", "gzip", true},
        // Substrings and lookalikes are not the coding.
        {"gzipped, brotli, zstd2", "gzip", false},
        {"brotli", "br", false},
        {"zstd2", "zstd", false},
        {"deflate", "gzip", false},
        {"", "gzip", false},
        {",, ;q=1,", "gzip", false},
        // "*" covers what the list does not name; a named coding decides for itself.
        {"*", "zstd", true},
        {"*;q=0", "zstd", false},
        {"br;q=0, *", "br", false},
        {"*;q=0, gzip", "gzip", true},
        {"gzip;q=0, gzip", "gzip", false},
    };
    for (const Row& row : rows) {
        // The header is quoted so that an empty value or one with stray spaces can be told apart
        // in the failure message.
        SCOPED_TRACE("\"" + row.header + "\" for " + row.token);
        EXPECT_EQ(detail::accepts_encoding(row.header, row.token), row.accepted);
    }
}

// Each row gives the headers a result starts with, the spelling its Vary ends up under, and the
// value that Vary should then hold.
TEST(AcceptEncoding, VaryKeepsWhatItListed)
{
    struct Row {
        std::vector<std::pair<std::string, std::string>> before;
        std::string name;
        std::string after;
    };
    // An existing Vary gains ", Accept-Encoding" and keeps the spelling it was set with. A Vary
    // that already lists accept-encoding, in any case, or that is "*", is left as it was. A blank
    // one is replaced.
    const std::vector<Row> rows{
        {{}, "Vary", "Accept-Encoding"},
        {{{"Vary", "Cookie"}}, "Vary", "Cookie, Accept-Encoding"},
        {{{"vary", "Cookie, Origin"}}, "vary", "Cookie, Origin, Accept-Encoding"},
        {{{"Vary", "origin, accept-encoding"}}, "Vary", "origin, accept-encoding"},
        {{{"Vary", "*"}}, "Vary", "*"},
        {{{"Vary", " "}}, "Vary", "Accept-Encoding"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.after);
        // The result already carries Content-Type and Content-Length, so a count of three at the
        // end shows that no second Vary header was added.
        auto result = std::make_shared<HttpStringResult>("body", StatusCode::OK);
        for (const auto& [name, value] : row.before)
            result->set_header(name, value);
        detail::add_vary_accept_encoding(*result);
        EXPECT_EQ(result->get_headers()->try_get(row.name), row.after);
        // find_header is given "VARY" while the row may use another spelling, so this line checks
        // a lookup that ignores case.
        EXPECT_EQ(detail::find_header(*result, "VARY"), row.after);
        EXPECT_EQ(result->get_headers()->get_length(), 3u) << "Content-Type, Content-Length and one Vary";
    }
}

} // namespace
