// Requests: the target's path segments and query string, header and table look-ups, the
// values read from headers, and the method.

#include <Harrowick/Harrowick.hpp>

#include <climits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.hpp"

using namespace Harrowick;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Adds every pair to the catalogue in order and returns that same catalogue, so a name given twice
// stays as two entries; the two X-Tag headers below rely on this.
std::shared_ptr<TextCatalogue> table(std::shared_ptr<TextCatalogue> catalogue, const Pairs& pairs)
{
    for (const auto& [name, value] : pairs)
        catalogue->add(name, value);
    return catalogue;
}

// Builds a request through the factory, with the headers in a header catalogue and the query in a
// plain text catalogue. The body input and the cookie table start empty, and the method defaults
// to GET.
std::shared_ptr<HttpRequest> request(const std::string& url, const Pairs& headers = {}, const Pairs& query = {},
                                     const std::string& method = "GET")
{
    return HttpRequest::create(url, method, "HTTP/1.1", table(new_header_catalogue(), headers),
                               std::make_shared<ServerInput>(), table(new_text_catalogue(), query),
                               new_text_catalogue(), std::nullopt);
}

TEST(HttpRequest, TargetsGiveTheirDecodedSegmentsAndQueryString)
{
    struct Row {
        std::string target;
        std::vector<std::string> segments;
        std::string query;
    };
    // Per the rows, empty segments are dropped and the leading slash is optional. Escapes are
    // decoded after splitting, so %2F stays inside its segment, and '+' stays a plus. A segment
    // with a bad, truncated or %00 escape is dropped whole, and dot segments are kept as they are.
    const std::vector<Row> rows{
        {"/", {}, ""},
        {"", {}, ""},
        {"/a//b/", {"a", "b"}, ""},
        {"a/b", {"a", "b"}, ""},
        {"/a%20b/c%2Fd", {"a b", "c/d"}, ""},
        {"/a+b", {"a+b"}, ""},
        {"/x/%zz/y", {"x", "y"}, ""},
        {"/x/%00/y", {"x", "y"}, ""},
        {"/x/%4", {"x"}, ""},
        {"/%2e%2e/etc", {"..", "etc"}, ""},
        {"/./a/../b", {".", "a", "..", "b"}, ""},
        {"/%C3%A9t%C3%A9", {"\xC3\xA9t\xC3\xA9"}, ""},
        {"/p?x=1?y=2", {"p"}, "x=1"},
        {"/p?", {"p"}, ""},
        {"/a%3Fb?c=%41", {"a?b"}, "c=%41"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target);
        auto parsed = request(row.target);
        // The raw path is the target exactly as given, query included. Both segment accessors must
        // give the same decoded list.
        EXPECT_EQ(parsed->get_raw_path(), row.target);
        EXPECT_EQ(parsed->get_path_components()->to_array(), row.segments);
        EXPECT_EQ(parsed->get_path_segments(), row.segments);
        // The query string is the text after the first '?' up to any second '?', left undecoded.
        // "/p?x=1?y=2" gives "x=1", and "/a%3Fb?c=%41" gives "c=%41", while the encoded %3F stays
        // in the path.
        EXPECT_EQ(parsed->get_query_string(), row.query);
    }
}

TEST(HttpRequest, HeaderNamesMatchInAnyCaseWhileQueryNamesMatchExactly)
{
    auto parsed = request("/", {{"content-type", "text/html"}, {"X-Tag", "one"}, {"x-tag", "two"}}, {{"Id", "7"}});

    EXPECT_EQ(parsed->get_header("Content-Type"), "text/html");
    EXPECT_EQ(parsed->get_header("CONTENT-TYPE"), "text/html");
    EXPECT_EQ(parsed->get_content_type(), "text/html");
    // Two X-Tag entries differ only in case. A single look-up gives the one added first, and the
    // all-values look-up gives both in insertion order.
    EXPECT_EQ(parsed->get_header("x-TAG"), "one");
    EXPECT_EQ(parsed->get_header_all("X-Tag")->to_array(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(parsed->get_header_or_default("x-tag", "none"), "one");
    EXPECT_EQ(parsed->get_header_or_default("Accept", "none"), "none");
    EXPECT_TRUE(parsed->get_header_all("Accept")->to_array().empty());
    EXPECT_FALSE(parsed->has_header("Accept"));

    EXPECT_EQ(parsed->get_query("Id"), "7");
    // Query names match exactly, so "id" misses "Id"; the cookie table is empty here.
    EXPECT_EQ(parsed->get_query("id"), std::nullopt);
    EXPECT_FALSE(parsed->has_query("id"));
    EXPECT_FALSE(parsed->has_cookie("Id"));
}

TEST(HttpRequest, ATableNotGivenIsMadeEmptyOnceWhenFirstAskedFor)
{
    // As the server builds a request without query arguments or cookies.
    auto parsed = std::make_shared<HttpRequest>("/p", "GET", "HTTP/1.1", new_header_catalogue(),
                                                std::make_shared<ServerInput>(), nullptr, nullptr, std::nullopt,
                                                detail::FrequentHeaders{});
    // Both tables were passed as null, and look-ups answer as for an empty table rather than
    // failing.
    EXPECT_FALSE(parsed->has_query("a"));
    EXPECT_EQ(parsed->get_cookie("c"), std::nullopt);
    EXPECT_TRUE(parsed->get_query_all("a")->to_array().empty());

    // Two threads asking first get one table, which keeps what is added to it.
    std::shared_ptr<TextCatalogue> seen[2];
    // The second thread races the first call to get_cookies. Equal pointers afterwards show that
    // one table was made, not one per caller.
    std::thread other([&] { seen[1] = parsed->get_cookies(); });
    seen[0] = parsed->get_cookies();
    other.join();
    ASSERT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0], seen[1]);
    // Adding through the returned table is seen by get_query, so the getter hands out the stored
    // table itself.
    parsed->get_query_params()->add("a", "1");
    EXPECT_EQ(parsed->get_query_params(), parsed->get_query_params());
    EXPECT_EQ(parsed->get_query("a"), "1");
    EXPECT_NE(parsed->get_query_params(), parsed->get_cookies());
}

TEST(HttpRequest, ContentLengthIsReadAsADecimalPrefix)
{
    // Per the rows, a leading space is skipped and digits are read up to the first non-digit, so
    // "12abc" gives 12. A sign is accepted, no digits or no header gives 0, and a value past the
    // range clamps to INT64_MAX.
    const std::vector<std::pair<std::optional<std::string>, int64_t>> rows{
        {std::nullopt, 0}, {"10", 10},  {"010", 10}, {"12abc", 12}, {" 7", 7},
        {"abc", 0},        {"-5", -5},  {"99999999999999999999", INT64_MAX},
    };
    for (const auto& [header, length] : rows) {
        SCOPED_TRACE(header.value_or("(none)"));
        Pairs headers;
        if (header)
            headers.emplace_back("Content-Length", *header);
        EXPECT_EQ(request("/", headers)->get_content_length(), length);
    }
}

TEST(HttpRequest, OptionalHeadersAreNothingWhenAbsentButContentTypeIsEmpty)
{
    auto bare = request("/");
    // An absent Content-Type reads as an empty string, while the other optional headers read as no
    // value.
    EXPECT_EQ(bare->get_content_type(), "");
    EXPECT_EQ(bare->get_referer(), std::nullopt);
    EXPECT_EQ(bare->get_user_agent(), std::nullopt);
    EXPECT_EQ(bare->get_content_encoding(), std::nullopt);
    EXPECT_EQ(bare->get_remote_address(), std::nullopt);

    auto full = request("/", {{"Referer", "http://a/"}, {"user-agent", "curl"}, {"Content-Encoding", "gzip"}});
    EXPECT_EQ(full->get_referer(), "http://a/");
    EXPECT_EQ(full->get_user_agent(), "curl");
    EXPECT_EQ(full->get_content_encoding(), "gzip");
}

TEST(HttpRequest, ContentTypeTestsAreCaseSensitiveSubstrings)
{
    auto with = [](const std::string& type) { return request("/", {{"Content-Type", type}}); };
    // The checks look for a fixed lower-case substring, so parameters after it are allowed and
    // "Application/JSON" does not count.
    EXPECT_TRUE(with("application/json; charset=utf-8")->is_json());
    EXPECT_FALSE(with("Application/JSON")->is_json());
    EXPECT_TRUE(with("multipart/form-data; boundary=x")->is_multipart());
    EXPECT_TRUE(with("application/x-www-form-urlencoded")->is_form_urlencoded());
    EXPECT_FALSE(with("text/plain")->is_form_urlencoded());
}

TEST(HttpRequest, MethodsAreNamedExactly)
{
    const std::vector<std::pair<std::string, Method>> rows{
        {"GET", Method::GET},         {"HEAD", Method::HEAD},       {"OPTIONS", Method::OPTIONS},
        {"TRACE", Method::TRACE},     {"PUT", Method::PUT},         {"DELETE", Method::DELETE},
        {"POST", Method::POST},       {"PATCH", Method::PATCH},     {"CONNECT", Method::CONNECT},
        {"get", Method::INVALID},     {"", Method::INVALID},        {"BREW", Method::INVALID},
    };
    for (const auto& [text, method] : rows) {
        SCOPED_TRACE(text);
        // Names match only in exact upper case; lower case, empty or unknown names give INVALID.
        // This holds both for the free function and for a request built with that name.
        EXPECT_EQ(method_from_string(text), method);
        EXPECT_EQ(request("/", {}, {}, text)->get_method(), method);
    }
}

TEST(HttpRequest, MissingPartsAreRefusedWithTheirCheck)
{
    // The capture collects log lines from the library's domain, so the two refusals below can be
    // checked by their messages.
    QuorvaleTests::LogCapture log(log_domain);
    // A null body input makes create return null and log the failed check instead of building a
    // request.
    EXPECT_EQ(HttpRequest::create("/", "GET", "HTTP/1.1", new_header_catalogue(), nullptr, new_text_catalogue(),
                                  new_text_catalogue(), std::nullopt),
              nullptr);
    EXPECT_EQ(HttpContext::create(nullptr), nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Harrowick::HttpRequest::create: assertion 'request_body != NULL' failed",
                             "Harrowick::HttpContext::create: assertion 'request != NULL' failed"}));
}

} // namespace
