// How the server reads a request's head, over a real socket on 127.0.0.1 with requests
// written byte by byte: what it refuses before reading any body (and closes the
// connection after), and what it serves.

#include <Harrowick/Harrowick.hpp>

#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HttpHarness.hpp"
#include "Server/RequestFraming.hpp"

using namespace Harrowick;
using HarrowickTests::RawClient;
using HarrowickTests::TestApp;

namespace {

// Answers the target it was given, its query argument q and its body.
class Echo : public Endpoint {
public:
    QUORVALE_TYPE("Echo", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext> context,
                                                     std::shared_ptr<RouteContext>) override
    {
        auto request = context->get_request();
        // The handler reads the whole body before it answers, and joins the raw target, the value
        // of q (or "-" when there is none) and the body with "|". For example, GET /echo?q=1 with
        // no body gives "/echo?q=1|1|", and POST /echo with body "hello" gives "/echo|-|hello".
        auto body = co_await request->get_request_body()->read_all();
        auto bytes = body->to_bytes();
        co_return std::make_shared<HttpStringResult>(request->get_raw_path() + "|" +
                                                         request->get_query("q").value_or("-") + "|" +
                                                         std::string(bytes.begin(), bytes.end()),
                                                     StatusCode::OK);
    }
};

// Reset by the fixture before each test and read after the refusals. A non-zero value means the
// server parsed the trailing `next` request out of bytes that should have been refused along with
// their head.
std::atomic<int> smuggled{0};

// Reached only by a request read out of another request's body.
class Smuggled : public Endpoint {
public:
    QUORVALE_TYPE("Smuggled", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext>,
                                                     std::shared_ptr<RouteContext>) override
    {
        ++smuggled;
        co_return std::make_shared<HttpStringResult>("smuggled", StatusCode::OK);
    }
};

// Each test gets its own TestApp with /echo and /smuggled routed and the server started. The
// counter is zeroed before the routes exist, so no request can raise it early.
class FramingTest : public ::testing::Test {
protected:
    FramingTest()
    {
        smuggled = 0;
        server.app().add_endpoint<Echo>(std::make_shared<EndpointRoute>("/echo"));
        server.app().add_endpoint<Smuggled>(std::make_shared<EndpointRoute>("/smuggled"));
        server.start();
    }

    TestApp server;
};

// Counts overlapping matches, since each search resumes one byte past the last hit: "aaa" holds
// "aa" twice. Used to prove that a response holds exactly one status line.
size_t count_of(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(FramingTest, ARequestWhoseBodyOrHostIsInDoubtIsRefusedAndItsConnectionClosed)
{
    // A complete request placed after some bodies. If the server framed such a body by the shorter
    // reading, for example Content-Length 5 instead of 40, the leftover bytes would start with
    // this request and reach Smuggled.
    const std::string next = "GET /smuggled HTTP/1.1\r\nHost: t\r\n\r\n";
    struct Row {
        const char* name;
        std::string head;
        std::string body;
    };
    // Each head stops before the blank line; the send below adds the closing "\r\n" and then the
    // body. Rows with an empty body test the Host checks alone.
    const std::vector<Row> rows{
        {"two Content-Length values", "POST /echo HTTP/1.1\r\nHost: t\r\nContent-Length: 5\r\nContent-Length: 6\r\n",
         "hello!"},
        {"a longer Content-Length first",
         "POST /echo HTTP/1.1\r\nHost: t\r\nContent-Length: 40\r\nContent-Length: 5\r\n",
         "hello" + next},
        {"a second Content-Length that is no number",
         "POST /echo HTTP/1.1\r\nHost: t\r\nContent-Length: 5\r\nContent-Length: 5x\r\n", "hello"},
        {"Content-Length, then chunked",
         "POST /echo HTTP/1.1\r\nHost: t\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n",
         "5\r\nhello\r\n0\r\n\r\n" + next},
        {"chunked, then Content-Length",
         "POST /echo HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\nContent-Length: 5\r\n",
         "5\r\nhello\r\n0\r\n\r\n" + next},
        {"an unknown coding", "POST /echo HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: foo\r\n", "hello" + next},
        {"chunked not last", "POST /echo HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked, foo\r\n",
         "5\r\nhello\r\n0\r\n\r\n"},
        {"a coding that only ends in chunked", "POST /echo HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: xchunked\r\n",
         "5\r\nhello\r\n0\r\n\r\n"},
        {"a coding before chunked", "POST /echo HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: gzip, chunked\r\n",
         "5\r\nhello\r\n0\r\n\r\n"},
        {"chunked, then another coding on a second line",
         "POST /echo HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n",
         "5\r\nhello\r\n0\r\n\r\n"},
        {"chunked twice", "POST /echo HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked, chunked\r\n",
         "5\r\nhello\r\n0\r\n\r\n"},
        {"HTTP/1.1 without Host", "GET /echo HTTP/1.1\r\n", ""},
        {"two Host lines", "GET /echo HTTP/1.1\r\nHost: a\r\nHost: b\r\n", ""},
        {"two Host lines in HTTP/1.0", "GET /echo HTTP/1.0\r\nHost: a\r\nHost: a\r\n", ""},
        {"a Host with a space", "GET /echo HTTP/1.1\r\nHost: a b\r\n", ""},
        {"a Host with a slash", "GET /echo HTTP/1.1\r\nHost: a/b\r\n", ""},
        {"a Host with a port that is no number", "GET /echo HTTP/1.1\r\nHost: a:8o\r\n", ""},
        {"a Host with an unclosed address", "GET /echo HTTP/1.1\r\nHost: [::1\r\n", ""},
    };
    server.serve_while([&] {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            // A fresh connection per row, since every refusal must also close the connection it
            // came on.
            RawClient client(server.port());
            ASSERT_TRUE(client.send(row.head + "\r\n" + row.body));
            std::string response = client.receive_all();
            // rfind with position 0 matches only at offset 0, so this checks that the response
            // starts with the 400 status line.
            EXPECT_EQ(response.rfind("HTTP/1.1 400 Bad Request\r\n", 0), 0u) << response;
            EXPECT_NE(response.find("\r\nConnection: close\r\n"), std::string::npos) << response;
            // The refusal carries the text "Bad Request" as its whole body.
            EXPECT_TRUE(response.ends_with("\r\n\r\nBad Request")) << response;
            // One status line means nothing after the refused head was answered, including an
            // appended `next`.
            EXPECT_EQ(count_of(response, "HTTP/1.1 "), 1u) << response;
            // The server, not the client, must end the connection, within the bound passed to
            // wait_for_close.
            EXPECT_TRUE(client.wait_for_close(1000)) << "the connection stayed open";
        }
    });
    // Checked once after all rows, so any row that reached Smuggled fails the test.
    EXPECT_EQ(smuggled, 0);
    EXPECT_TRUE(server.settles());
}

TEST_F(FramingTest, ARequestFramedOneWayIsServed)
{
    struct Row {
        const char* name;
        std::string request;
        std::string answer;
    };
    // Rows the server must accept. Two Content-Length lines of equal value, 5 and 05, are one
    // length. The chunked coding is matched without regard to case. An empty Host is accepted in
    // HTTP/1.1.
    const std::vector<Row> rows{
        {"HTTP/1.0 without Host", "GET /echo HTTP/1.0\r\n\r\n", "/echo|-|"},
        {"one Content-Length twice",
         "POST /echo HTTP/1.1\r\nHost: t\r\nContent-Length: 5\r\nContent-Length: 05\r\n\r\nhello",
         "/echo|-|hello"},
        {"chunked", "POST /echo HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
         "/echo|-|hello"},
        {"Chunked in capitals",
         "POST /echo HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: Chunked\r\n\r\n2\r\nhi\r\n0\r\n\r\n",
         "/echo|-|hi"},
        {"an absolute target", "GET http://127.0.0.1:8080/echo?q=1 HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n\r\n",
         "/echo?q=1|1|"},
        {"an absolute target without a path", "GET HTTP://t?q=2 HTTP/1.1\r\nHost: t\r\n\r\n", "404"},
        {"a Host with a port", "GET /echo HTTP/1.1\r\nHost: example.org:8080\r\n\r\n", "/echo|-|"},
        {"a Host that is an IPv6 address", "GET /echo HTTP/1.1\r\nHost: [::1]:8080\r\n\r\n", "/echo|-|"},
        {"an empty Host", "GET /echo HTTP/1.1\r\nHost:\r\n\r\n", "/echo|-|"},
    };
    server.serve_while([&] {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            RawClient client(server.port());
            ASSERT_TRUE(client.send(row.request));
            // Reads only until the expected text appears, without waiting for a close. For the 404
            // row, "404" is found in the status line itself.
            std::string response = client.receive_until(row.answer);
            if (row.answer == "404") {
                EXPECT_EQ(response.rfind("HTTP/1.1 404", 0), 0u) << response;
                continue;
            }
            EXPECT_EQ(response.rfind("HTTP/1.1 200", 0), 0u) << response;
            // The echo text must be the entire body after the header block. For the absolute
            // target this proves it was rewritten to "/echo?q=1" and its query was parsed.
            EXPECT_TRUE(response.ends_with("\r\n\r\n" + row.answer)) << response;
        }
    });
}

TEST(RequestTargets, AnAbsoluteTargetIsServedAsItsPathAndQuery)
{
    // Absolute targets lose their scheme, any user part, the host and the port, and keep the path
    // and query; an empty path becomes "/". The scheme matches without regard to case. Anything
    // not starting with a scheme stays unchanged, including "*", "example.org:443", a target that
    // starts with a digit, and the empty string.
    const std::vector<std::pair<std::string, std::string>> rows{
        {"http://127.0.0.1:8080/features", "/features"},
        {"https://example.org/a/b?x=1&y=2", "/a/b?x=1&y=2"},
        {"HTTP://example.org", "/"},
        {"http://example.org?x=1", "/?x=1"},
        {"http://user@example.org:80/p", "/p"},
        {"/plain/path?x=http://y", "/plain/path?x=http://y"},
        {"/a:b//c", "/a:b//c"},
        {"*", "*"},
        {"example.org:443", "example.org:443"},
        {"1http://x/y", "1http://x/y"},
        {"", ""},
    };
    for (const auto& [target, origin] : rows) {
        SCOPED_TRACE(target);
        EXPECT_EQ(detail::origin_form(target), origin);
    }
}

TEST(RequestTargets, AHostIsANameOrAnAddressWithAnOptionalPort)
{
    // Accepted: names, IPv4, bracketed IPv6 or "v"-prefixed literals, each with an optional port,
    // and complete %XX escapes. An empty host and an empty port ("host:") are also valid. Refused:
    // space, "/", "?", "@", short or non-hex escapes, a second port, a sign in the port, unclosed
    // or trailing brackets, non-addresses in brackets, an empty "v1." literal, and raw non-ASCII
    // bytes.
    const std::vector<std::pair<std::string, bool>> rows{
        {"example.org", true},
        {"example.org:8080", true},
        {"127.0.0.1", true},
        {"127.0.0.1:80", true},
        {"[::1]", true},
        {"[2001:db8::7]:443", true},
        {"[v1.fe80::a+en1]", true},
        {"xn--bcher-kva.example", true},
        {"a%20b", true},
        {"", true},
        {"host:", true},
        {"a b", false},
        {"a/b", false},
        {"a?b", false},
        {"a@b", false},
        {"a%2", false},
        {"a%zz", false},
        {"host:80:81", false},
        {"host:-1", false},
        {"[::1", false},
        {"[::1]x", false},
        {"[not an address]", false},
        {"[v1.]", false},
        {"caf\xc3\xa9", false},
    };
    for (const auto& [host, valid] : rows) {
        SCOPED_TRACE(host);
        EXPECT_EQ(detail::is_valid_host(host), valid);
    }
}

} // namespace
