// Serving over a real socket on 127.0.0.1: answers, errors, HEAD, keep-alive, parallel
// clients, streamed responses and uploads read while they arrive.

#include <Harrowick/Harrowick.hpp>
#include <Wendrift/Wendrift.hpp>

#include <atomic>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "HttpHarness.hpp"
#include "LogCapture.hpp"
#include "ScriptedStream.hpp"
#include "Server/ResponseContext.hpp"
#include "Server/ServerCore.hpp"

using namespace Harrowick;
using HarrowickTests::Hello;
using HarrowickTests::HttpClient;
using HarrowickTests::RawClient;
using HarrowickTests::Request;
using HarrowickTests::TestApp;

namespace {

// Answers what it saw of the request, after a wait, so that the answer comes from the
// main thread.
class Echo : public Endpoint {
public:
    QUORVALE_TYPE("Echo", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext> context,
                                                     std::shared_ptr<RouteContext> route) override
    {
        // Suspends and resumes on the main context, so every line below runs on the main thread
        // whichever thread began the handler.
        co_await detail::ResumeOnMain{};
        auto request = context->get_request();
        // The raw path keeps the percent escapes and the query string, unlike the segments below.
        std::string text = request->get_raw_path() + "\n";
        // Segments come decoded: /echo/a%2Fb/./c%20d gives echo, a/b, . and c d, with the dot
        // segment kept.
        for (const std::string& segment : route->get_requested_path_segments()->to_array())
            text += segment + "|";
        // Any missing value is shown as "-"; the header is asked for as x-CASE while the client
        // sends X-Case, so the lookup ignores case. The content type has no fallback, so without
        // the header the text ends after the last newline.
        text += "\n" + request->get_query("q").value_or("-") + "\n" +
                request->get_header("x-CASE").value_or("-") + "\n" + request->get_cookie("c").value_or("-") + "\n" +
                request->get_remote_address().value_or("-") + "\n" + request->get_user_agent().value_or("-") + "\n" +
                request->get_content_type();
        // 201 tells an echo answer apart from the 200 of /hello in the keep-alive test.
        co_return std::make_shared<HttpStringResult>(text, StatusCode::CREATED);
    }
};

class Thrower : public Endpoint {
public:
    QUORVALE_TYPE("Thrower", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext>,
                                                     std::shared_ptr<RouteContext>) override
    {
        // Throws before any suspension; the server turns this into a 500 and logs the message
        // "endpoint failed".
        throw IOError(IOError::Code::FAILED, "endpoint failed");
        // Never reached, but the co_return makes the function a coroutine, so the throw above
        // lands in the returned task instead of escaping the call.
        co_return nullptr;
    }
};

class Nothing : public Endpoint {
public:
    QUORVALE_TYPE("Nothing", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext>,
                                                     std::shared_ptr<RouteContext>) override
    {
        // A null result is answered as a 500 logged as "The pipeline gave no result".
        co_return nullptr;
    }
};

const std::vector<uint8_t>& twenty_megabytes()
{
    // Built once on first use, so the endpoint and the test compare against the same 20 * 1000 *
    // 1000 = 20,000,000 bytes.
    static const std::vector<uint8_t> bytes = HarrowickTests::counting_bytes(20 * 1000 * 1000);
    return bytes;
}

class Streamer : public Endpoint {
public:
    QUORVALE_TYPE("Streamer", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext>,
                                                     std::shared_ptr<RouteContext>) override
    {
        GInputStream* stream = HarrowickTests::memory_stream(twenty_megabytes());
        // No length is given, so the test expects a chunked response without content-length.
        auto result = std::make_shared<HttpStreamResult>(stream, std::nullopt, StatusCode::OK);
        // Drops this function's reference once the stream is handed to the result.
        g_object_unref(stream);
        co_return result;
    }
};

// Atomic because the handler sets it on the server side while the client thread of the upload test
// polls it; that test resets it first.
std::atomic<bool> first_block_read{false};

// Reads the body block by block and answers how many bytes came.
class UploadReader : public Endpoint {
public:
    QUORVALE_TYPE("UploadReader", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext> context,
                                                     std::shared_ptr<RouteContext>) override
    {
        auto body = context->get_request()->get_request_body();
        size_t total = 0;
        for (;;) {
            // A null block marks the end of the body and ends the loop.
            auto block = co_await body->read();
            if (!block)
                break;
            total += block->to_bytes().size();
            first_block_read = true;
        }
        co_return std::make_shared<HttpStringResult>("read " + std::to_string(total), StatusCode::OK);
    }
};

// Takes the whole body at once.
class WholeReader : public Endpoint {
public:
    QUORVALE_TYPE("WholeReader", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext> context,
                                                     std::shared_ptr<RouteContext>) override
    {
        // Waits for the whole body, even past the server's bound on unread upload.
        auto body = co_await context->get_request()->get_request_body()->read_all();
        co_return std::make_shared<HttpStringResult>("read " + std::to_string(body->to_bytes().size()),
                                                     StatusCode::OK);
    }
};

// Writes its chunks into the response without waiting, then fails if told to: the server
// sends a body written whole at once in one piece, and anything else through its reader.
class ScriptedResult : public HttpResult {
public:
    // A nullopt length makes the response chunked; a length makes it a content-length response,
    // even when fewer bytes are written.
    ScriptedResult(std::vector<std::string> chunks, std::optional<uint64_t> length, bool fails)
        : HttpResult(StatusCode::OK, length), chunks_(std::move(chunks)), fails_(fails)
    {
    }

    Task<void> send_body(std::shared_ptr<AsyncOutput> output) override
    {
        for (const std::string& chunk : chunks_) {
            std::vector<uint8_t> bytes(chunk.begin(), chunk.end());
            // Each chunk is awaited in turn, so the body is queued in order before any failure.
            co_await output->write(std::make_shared<Quorvale::DataStructures::ByteBuffer>(std::move(bytes)));
        }
        // The failure comes only after every chunk is written, so the client receives the chunks
        // and then a cut-off response.
        if (fails_)
            throw IOError(IOError::Code::FAILED, "scripted failure");
    }

private:
    std::vector<std::string> chunks_;
    bool fails_;
};

class Scripted : public Endpoint {
public:
    QUORVALE_TYPE("Scripted", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext>,
                                                     std::shared_ptr<RouteContext> route) override
    {
        // The {name} route parameter picks the script; "fewer" declares 10 bytes but writes 4, and
        // any unlisted name such as "failing" writes two chunks of unknown length and then fails.
        std::string name = route->get_mapped_parameters()->get("name");
        if (name == "one")
            co_return std::make_shared<ScriptedResult>(std::vector<std::string>{"Hello"}, 5, false);
        if (name == "several")
            co_return std::make_shared<ScriptedResult>(std::vector<std::string>{"ab", "cd", "ef"}, 6, false);
        if (name == "none")
            co_return std::make_shared<ScriptedResult>(std::vector<std::string>{}, 0, false);
        if (name == "unknown")
            co_return std::make_shared<ScriptedResult>(std::vector<std::string>{"ab", "cd"}, std::nullopt, false);
        if (name == "fewer")
            co_return std::make_shared<ScriptedResult>(std::vector<std::string>{"ab", "cd"}, 10, true);
        co_return std::make_shared<ScriptedResult>(std::vector<std::string>{"ab", "cd"}, std::nullopt, true);
    }
};

class ServerTest : public ::testing::Test {
protected:
    ServerTest()
    {
        server.app().add_endpoint<Hello>(std::make_shared<EndpointRoute>("/hello"));
        server.app().add_endpoint<Echo>(std::make_shared<EndpointRoute>("/echo/**"));
        server.app().add_endpoint<Thrower>(std::make_shared<EndpointRoute>("/fail"));
        server.app().add_endpoint<Nothing>(std::make_shared<EndpointRoute>("/nothing"));
        server.app().add_endpoint<Streamer>(std::make_shared<EndpointRoute>("/stream"));
        server.app().add_endpoint<UploadReader>(std::make_shared<EndpointRoute>("/upload"));
        server.app().add_endpoint<WholeReader>(std::make_shared<EndpointRoute>("/whole"));
        server.app().add_endpoint<Scripted>(std::make_shared<EndpointRoute>("/scripted/{name}"));
        server.start();
    }

    TestApp server;
};

TEST_F(ServerTest, AnswersMatchedAndUnmatchedRequestsAndHead)
{
    server.serve_while([&] {
        HttpClient client;
        auto hello = client.fetch(server.url("/hello"));
        EXPECT_EQ(hello.status, 200);
        EXPECT_EQ(hello.body, "Hello, world!");
        EXPECT_EQ(hello.headers["content-type"], "text/plain");
        EXPECT_EQ(hello.headers["content-length"], "13");

        auto missing = client.fetch(server.url("/nowhere"));
        EXPECT_EQ(missing.status, 404);
        EXPECT_EQ(missing.body, "Not Found");

        // HEAD reports the GET's content-length of 13 but carries no body.
        auto head = client.fetch(server.url("/hello"), Request{"HEAD", "", {}});
        EXPECT_EQ(head.status, 200);
        EXPECT_EQ(head.headers["content-length"], "13");
        EXPECT_EQ(head.body, "");

        // A body sent to a handler that never reads it.
        auto posted = client.fetch(server.url("/hello"), Request{"POST", std::string(300000, 'x'), {}});
        EXPECT_EQ(posted.status, 200);
        EXPECT_EQ(posted.body, "Hello, world!");
    });
    EXPECT_TRUE(server.settles());
}

TEST_F(ServerTest, TheRequestReachesTheHandlerAsSent)
{
    server.serve_while([&] {
        HttpClient client;
        // The query repeats q; the answer carries only the first value, 1. The bare flag argument
        // has no value.
        auto echo = client.fetch(server.url("/echo/a%2Fb/./c%20d?q=1&q=2&flag"),
                                 Request{"GET", "", {"X-Case: Yes", "Cookie: c=cookie", "user-agent: Tester",
                                                     "content-TYPE: text/x"}});
        EXPECT_EQ(echo.status, 201);
        EXPECT_EQ(echo.body,
                  "/echo/a%2Fb/./c%20d?q=1&q=2&flag\necho|a/b|.|c d|\n1\nYes\ncookie\n127.0.0.1\nTester\ntext/x");

        // Without query arguments or cookies.
        EXPECT_EQ(client.fetch(server.url("/echo/plain")).body, "/echo/plain\necho|plain|\n-\n-\n-\n127.0.0.1\n-\n");
    });
}

TEST_F(ServerTest, AHandlerErrorOrNoResultIsA500AndOneLineOnStandardError)
{
    struct Case {
        const char* target;
        const char* line;
    };
    // Each row pairs a target with the single stderr line its 500 must produce.
    const Case cases[] = {
        {"/fail", "Harrowick Internal Server Error: Unhandled Error: endpoint failed\n"},
        {"/nothing", "Harrowick Internal Server Error: Unhandled Error: The pipeline gave no result\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Captured per case so that each request is checked for exactly its own line.
        testing::internal::CaptureStderr();
        server.serve_while([&] {
            HttpClient client;
            auto failed = client.fetch(server.url(c.target));
            EXPECT_EQ(failed.status, 500);
            EXPECT_EQ(failed.body, "Internal Server Error");
            EXPECT_EQ(failed.headers["content-type"], "text/plain");
        });
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
}

TEST_F(ServerTest, ABodyWrittenAtOnceArrivesAsWritten)
{
    struct Case {
        std::string name;
        std::string body;
        std::optional<std::string> length;
    };
    // The three declared lengths come back as content-length; the unknown one comes back chunked.
    const Case cases[] = {
        {"one", "Hello", "5"},
        {"several", "abcdef", "6"},
        {"none", "", "0"},
        {"unknown", "abcd", std::nullopt},
    };
    server.serve_while([&] {
        HttpClient client;
        for (const Case& row : cases) {
            SCOPED_TRACE(row.name);
            auto response = client.fetch(server.url("/scripted/" + row.name));
            EXPECT_EQ(response.status, 200);
            EXPECT_EQ(response.body, row.body);
            if (row.length)
                EXPECT_EQ(response.headers["content-length"], *row.length);
            else
                EXPECT_EQ(response.headers["transfer-encoding"], "chunked");
        }
    });
    EXPECT_TRUE(server.settles());
}

TEST_F(ServerTest, ABodyThatFailsSendsWhatWasWrittenThenEndsTheResponse)
{
    testing::internal::CaptureStderr();
    server.serve_while([&] {
        // "failing" has no declared length, so its body is chunk framing; "fewer" declared 10, so
        // its body is the 4 raw bytes.
        for (const std::string name : {"failing", "fewer"}) {
            SCOPED_TRACE(name);
            RawClient client(server.port());
            ASSERT_TRUE(client.send("GET /scripted/" + name + " HTTP/1.1\r\nHost: test\r\n\r\n"));
            // Reads until the server closes the connection, which is how the cut-off response
            // ends.
            std::string response = client.receive_all();
            EXPECT_EQ(response.rfind("HTTP/1.1 200", 0), 0u) << response;
            // Everything after the blank line that ends the headers.
            std::string body = response.substr(response.find("\r\n\r\n") + 4);
            // The two chunks, and no end of the body after them.
            EXPECT_EQ(body, name == "fewer" ? "abcd" : "2\r\nab\r\n2\r\ncd\r\n") << response;
        }
    });
    // libmicrohttpd logs its closing of each connection too.
    std::istringstream log(testing::internal::GetCapturedStderr());
    std::vector<std::string> ours;
    // Keeps only lines starting with "Harrowick", dropping libmicrohttpd's own closing lines.
    for (std::string line; std::getline(log, line);)
        if (line.starts_with("Harrowick"))
            ours.push_back(line);
    // One line per failing request, two in all.
    EXPECT_EQ(ours, std::vector<std::string>(
                        2, "Harrowick Internal Server Error: Unhandled Error Sending HttpResult: scripted failure"));
    EXPECT_TRUE(server.settles());
}

TEST_F(ServerTest, KeepAliveAndFiftyParallelClients)
{
    server.serve_while([&] {
        HttpClient client;
        // Twenty alternating requests over one client: the check below expects them all on one
        // kept-alive connection.
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(client.fetch(server.url(i % 2 ? "/hello" : "/echo/x")).status, i % 2 ? 200 : 201);
        EXPECT_EQ(client.connections_opened(), 1);

        std::atomic<int> answered{0};
        std::vector<std::thread> clients;
        // 50 threads of 4 requests each, so 200 answers of 201 in all.
        for (int c = 0; c < 50; ++c)
            clients.emplace_back([&] {
                HttpClient parallel;
                for (int i = 0; i < 4; ++i)
                    if (parallel.fetch(server.url("/echo/p")).status == 201)
                        ++answered;
            });
        for (auto& thread : clients)
            thread.join();
        EXPECT_EQ(answered, 200);
    });
}

TEST_F(ServerTest, ATwentyMegabyteStreamArrivesWholeInChunks)
{
    server.serve_while([&] {
        HttpClient client;
        auto streamed = client.fetch(server.url("/stream"));
        EXPECT_EQ(streamed.status, 200);
        EXPECT_EQ(streamed.headers["transfer-encoding"], "chunked");
        EXPECT_EQ(streamed.headers.count("content-length"), 0u);
        // Sizes first, so that std::equal never reads past the shorter body.
        ASSERT_EQ(streamed.body.size(), twenty_megabytes().size());
        // The body is a std::string, so each char is cast to uint8_t before comparing with the
        // source bytes.
        EXPECT_TRUE(std::equal(streamed.body.begin(), streamed.body.end(), twenty_megabytes().begin(),
                               [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; }));
    });
    EXPECT_TRUE(server.settles());
}

TEST_F(ServerTest, AnUploadIsReadableWhileItIsStillArriving)
{
    first_block_read = false;
    server.serve_while([&] {
        // Three times the bound of unread body: read whole, it still arrives whole.
        HttpClient whole;
        // 3 << 20 is 3 x 1048576 = 3145728 bytes, three times the bound.
        EXPECT_EQ(whole.fetch(server.url("/whole"), Request{"POST", std::string(3 << 20, 'w'), {}}).body,
                  "read " + std::to_string(3 << 20));

        RawClient client(server.port());
        // Declares 10 bytes but sends only "hello", so the handler gets its first block while the
        // upload is still incomplete.
        ASSERT_TRUE(client.send("POST /upload HTTP/1.1\r\nHost: test\r\nContent-Length: 10\r\n\r\nhello"));
        // The rest goes only once the handler has read the first part.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Polls every millisecond for up to 20 seconds.
        while (!first_block_read && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(first_block_read);
        // "world" makes up the 10 declared bytes, so the handler's loop can reach the end of the
        // body.
        ASSERT_TRUE(client.send("world"));
        std::string response = client.receive_until("read 10");
        EXPECT_NE(response.find("HTTP/1.1 200"), std::string::npos) << response;
        EXPECT_NE(response.find("read 10"), std::string::npos) << response;
    });
}

} // namespace

namespace {

TEST(ServerMisuse, AServerWithoutAPipelineSaysSoAndNeverServes)
{
    QuorvaleTests::LogCapture log(log_domain);
    // With no pipeline, the constructor, start and run each log one assertion failure and do
    // nothing else; stop adds no line.
    Server server(0, nullptr);
    server.set_bind_address("127.0.0.1");
    server.start();
    // Returns at once instead of running a main loop that serves nothing.
    server.run();
    // Never bound, so the port stays 0.
    EXPECT_EQ(server.get_bound_port(), 0);
    EXPECT_EQ(server.count_request_contexts(), 0u);
    EXPECT_EQ(server.count_response_contexts(), 0u);
    server.stop();
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Harrowick::Server::Server: assertion 'pipeline != NULL' failed",
                             "Harrowick::Server::start: assertion 'pipeline != NULL' failed",
                             "Harrowick::Server::run: assertion 'pipeline != NULL' failed",
                         }));
}

TEST(ServerMisuse, AResponseContextIsNotMadeWithoutItsServerOrResult)
{
    auto core = std::make_shared<detail::ServerCore>(0, std::make_shared<Pipeline>(Wendrift::Container::create()));
    auto result = std::make_shared<HttpStringResult>("text", StatusCode::OK);
    auto output = std::make_shared<ServerOutput>();
    struct Row {
        std::shared_ptr<detail::ServerCore> server;
        std::shared_ptr<HttpResult> result;
        std::shared_ptr<ServerOutput> output;
        std::string check;
    };
    // Each row leaves one of the three checked arguments null and expects the log to name it; the
    // second argument is null in every row and named in no line.
    const std::vector<Row> rows{
        {nullptr, result, output, "server != NULL"},
        {core, nullptr, output, "result != NULL"},
        {core, result, nullptr, "body_output != NULL"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.check);
        QuorvaleTests::LogCapture log(log_domain);
        EXPECT_EQ(detail::ResponseContext::create(row.server, nullptr, row.result, row.output), nullptr);
        EXPECT_EQ(log.lines, std::vector<std::string>{"Harrowick::ResponseContext::create: assertion '" + row.check +
                                                      "' failed"});
    }
}

TEST(ServerDeathTest, ADaemonThatCannotStartEndsTheProcess)
{
    // The threadsafe style runs the death case in a freshly started process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto pipeline = std::make_shared<Pipeline>(Wendrift::Container::create());
            Server first(0, pipeline);
            first.set_bind_address("127.0.0.1");
            first.start();
            Server second(first.get_bound_port(), pipeline);
            second.set_bind_address("127.0.0.1");
            second.start();
        },
        "Server:115: Failed to start daemon");
}

} // namespace
