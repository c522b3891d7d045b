// Header names from clients are bytes, UTF-8 or not: only their ASCII letters fold, in the
// header table and for a request that arrives over a socket.

#include <Harrowick/Harrowick.hpp>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HttpHarness.hpp"

using namespace Harrowick;
using namespace HarrowickTests;

namespace {

// Names that end inside a UTF-8 sequence, one short and one long enough to live on the heap.
const std::string broken_short = "X-\xc3";
const std::string broken_long = "X-Some-Long-Header-Name-\xc3";

TEST(HeaderNames, OnlyAsciiLettersFoldInTheHeaderTable)
{
    auto table = new_header_catalogue();
    for (const std::string& name : {broken_short, broken_long, std::string("\xc3\x89tat"), std::string("Content-Type")})
        table->add(name, name);
    struct Row {
        std::string asked;
        std::optional<std::string> found;
    };
    const std::vector<Row> rows{
        {"x-\xc3", broken_short},
        {"X-\xc3\xa9", std::nullopt},
        {"x-some-long-header-name-\xc3", broken_long},
        {"X-SOME-LONG-HEADER-NAME-\xc3", broken_long},
        {"x-some-long-header-name-\xe3", std::nullopt},
        {"\xc3\x89tat", "\xc3\x89tat"},
        {"\xc3\x89TAT", "\xc3\x89tat"},
        // É and é are one letter in two cases, but not ASCII ones.
        {"\xc3\xa9tat", std::nullopt},
        {"CONTENT-type", "Content-Type"},
        {"Content-Type\xc3", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.asked);
        EXPECT_EQ(table->try_get_any(row.asked), row.found);
        EXPECT_EQ(table->has(row.asked), row.found.has_value());
    }
}

// Answers, one line each, the value of the header of each name it is given, or "-".
class HeaderEcho : public Endpoint {
public:
    QUORVALE_TYPE("HeaderEcho", Endpoint)

    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext> http_context,
                                                     std::shared_ptr<RouteContext>) override
    {
        std::string lines;
        for (const std::string& name : {broken_short, broken_long, std::string("x-\xc3\xa9tat"),
                                        std::string("X-\xc3\x89TAT")})
            lines += http_context->get_request()->get_header_or_default(name, "-") + "\n";
        co_return std::make_shared<HttpStringResult>(lines, StatusCode::OK);
    }
};

TEST(HeaderNames, ARequestCarryingBrokenNamesIsServed)
{
    TestApp app;
    app.app().add_endpoint<HeaderEcho>(std::make_shared<EndpointRoute>("/headers"));
    app.start();
    app.serve_while([&] {
        RawClient client(app.port());
        ASSERT_TRUE(client.send("GET /headers HTTP/1.1\r\nHost: test\r\nConnection: close\r\n"
                                "x-\xc3: short\r\n"
                                "X-SOME-LONG-HEADER-NAME-\xc3: long\r\n"
                                "X-\xc3\x89tat: upper\r\n\r\n"));
        std::string response = client.receive_all();
        EXPECT_EQ(response.rfind("HTTP/1.1 200", 0), 0u) << response;
        EXPECT_EQ(response.substr(response.find("\r\n\r\n") + 4), "short\nlong\n-\nupper\n");
    });
}

} // namespace
