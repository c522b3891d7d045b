// Connections over a real socket on 127.0.0.1: thousands open at once, the ones the server
// closes because their client went silent, and the ones it keeps although nothing moves
// for a while (a handler taking its time, a response that comes slowly or is read slowly).

#include <Harrowick/Harrowick.hpp>

#include <sys/resource.h>
#include <sys/select.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "HttpHarness.hpp"
#include "MainLoop.hpp"
#include "ScriptedStream.hpp"

using namespace Harrowick;
using HarrowickTests::Delay;
using HarrowickTests::Hello;
using HarrowickTests::RawClient;
using HarrowickTests::TestApp;
using namespace std::chrono_literals;

namespace {

// Answers after two and a half idle timeouts of the tests below.
class SlowPage : public Endpoint {
public:
    QUORVALE_TYPE("SlowPage", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext>,
                                                     std::shared_ptr<RouteContext>) override
    {
        // No bytes cross the connection during this wait, which lasts longer than one idle
        // timeout, so the connection must count as busy while a handler runs, or the client never
        // sees "slow".
        co_await Delay{2500ms};
        // The client in WaitingForTheHandlerOrALongResponseIsNotIdle reads until this body text,
        // so changing it means changing that test too.
        co_return std::make_shared<HttpStringResult>("slow", StatusCode::OK);
    }
};

// Five chunks of unknown length, 600 ms apart.
class DripResult : public HttpResult {
public:
    // Having no length, the body goes out in chunks; the test expects each letter as its own chunk
    // "1\r\nX\r\n", followed by "0\r\n\r\n".
    DripResult() : HttpResult(StatusCode::OK, std::nullopt) {}
    Task<void> send_body(std::shared_ptr<AsyncOutput> output) override
    {
        // Four pauses of 600 ms come between the five letters, about 2.4 s in all. Each pause is
        // shorter than the one-second timeout, but the total is longer, so the test shows that the
        // server measures silence per write and not over the whole response.
        for (uint8_t letter = 'a'; letter <= 'e'; ++letter) {
            if (letter != 'a')
                co_await Delay{600ms};
            // A one-byte buffer per write, so each write becomes one chunk of size 1.
            auto part = std::make_shared<Quorvale::DataStructures::ByteBuffer>(std::vector<uint8_t>(1, letter));
            co_await output->write(part);
        }
    }
};

class Drip : public Endpoint {
public:
    QUORVALE_TYPE("Drip", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext>,
                                                     std::shared_ptr<RouteContext>) override
    {
        // The result returns at once; all the slowness lies in DripResult::send_body, after the
        // headers are out.
        co_return std::make_shared<DripResult>();
    }
};

// 8 << 20 is 8,388,608 bytes. The slow reader takes at most 128 KiB per pass with a 30 ms pause,
// so it needs at least 64 passes and about 1.9 s of sleeping, longer than the idle timeout.
constexpr size_t large_size = 8 << 20;

class Large : public Endpoint {
public:
    QUORVALE_TYPE("Large", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext>,
                                                     std::shared_ptr<RouteContext>) override
    {
        // Static, so the 8 MiB of bytes are built once and kept for the process instead of being
        // rebuilt for each request.
        static const std::vector<uint8_t> bytes = HarrowickTests::counting_bytes(large_size);
        GInputStream* stream = HarrowickTests::memory_stream(bytes);
        // With no length given, the stream goes out chunked, and the reader checks for the final
        // "\r\n0\r\n\r\n".
        auto result = std::make_shared<HttpStreamResult>(stream, std::nullopt, StatusCode::OK);
        // This releases the reference from memory_stream. From here on the stream is used only
        // through result.
        g_object_unref(stream);
        co_return result;
    }
};

// Reads its whole body, however slowly it comes, and answers its size.
class Upload : public Endpoint {
public:
    QUORVALE_TYPE("Upload", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext> context,
                                                     std::shared_ptr<RouteContext>) override
    {
        // The request waits here until the body completes. In the slow-body test, ten bytes arrive
        // 300 ms apart, so the handler sits for about 3 s while no response bytes move.
        auto body = co_await context->get_request()->get_request_body()->read_all();
        co_return std::make_shared<HttpStringResult>("read " + std::to_string(body->to_bytes().size()),
                                                     StatusCode::OK);
    }
};

class ConnectionTest : public ::testing::Test {
protected:
    // The default of 1 gives a one-second idle timeout, the unit that the 2500 ms, 600 ms and 300
    // ms gaps in this file are measured against.
    explicit ConnectionTest(unsigned timeout = 1)
    {
        server.app().add_endpoint<Hello>(std::make_shared<EndpointRoute>("/"));
        server.app().add_endpoint<SlowPage>(std::make_shared<EndpointRoute>("/slow"));
        server.app().add_endpoint<Drip>(std::make_shared<EndpointRoute>("/drip"));
        server.app().add_endpoint<Large>(std::make_shared<EndpointRoute>("/large"));
        server.app().add_endpoint<Upload>(std::make_shared<EndpointRoute>("/upload"));
        // The timeout is set before start, so every connection the tests open is under it.
        server.app().get_server()->set_connection_timeout(timeout);
        server.start();
    }

    // This counts the requests the server has begun.
    // ThousandsOfIdleConnectionsDoNotKeepANewClientOut uses it to prove that each raw connection
    // was accepted and read, not just queued by the kernel.
    size_t live_requests() { return server.app().get_server()->count_request_contexts(); }

    TestApp server;
};

// The only difference from ConnectionTest is the timeout value handed to the base constructor.
class ManyConnectionsTest : public ConnectionTest {
protected:
    // No connection goes idle for long enough during the test.
    ManyConnectionsTest() : ConnectionTest(Server::default_connection_timeout) {}
};

TEST_F(ManyConnectionsTest, ThousandsOfIdleConnectionsDoNotKeepANewClientOut)
{
    // The server has raised the soft limit of open files to the hard one; this process
    // holds both ends of every connection. Three thousand idle clients where the limit
    // allows, and always more than select() could ever wait on.
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    // 256 descriptors are left for everything else, and the rest is halved because each connection
    // uses two. With rlim_cur 1024 this gives (1024 - 256) / 2 = 384 and the next assertion fails.
    // With 65536 it gives min(3000, 32640) = 3000. A limit of 256 or less gives 0.
    const size_t idle = std::min<size_t>(3000, files.rlim_cur > 256 ? (files.rlim_cur - 256) / 2 : 0);
    // Going past FD_SETSIZE matters because a server waiting with select() could not take a
    // descriptor numbered above it.
    ASSERT_GT(idle, size_t{FD_SETSIZE}) << "the process may open only " << files.rlim_cur
                                        << " files, too few to hold more than " << FD_SETSIZE
                                        << " idle connections";

    std::vector<std::unique_ptr<RawClient>> clients;
    server.serve_while([&] {
        for (size_t i = 0; i < idle; ++i) {
            clients.push_back(std::make_unique<RawClient>(server.port()));
            // The request lacks its final blank line, so each request stays unfinished and holds
            // its connection open.
            ASSERT_TRUE(clients.back()->send("GET / HTTP/1.1\r\nHost: t\r\n"));
        }
    });
    // Each of them was taken by the server: its request has begun.
    ASSERT_TRUE(HarrowickTests::run_until([&] { return live_requests() == idle; }, 60s))
        << live_requests() << " of " << idle << " connections were taken";
    server.serve_while([&] {
        // Opened only after all idle clients are taken, so it must be served while they still hold
        // their connections.
        RawClient late(server.port());
        ASSERT_TRUE(late.send("GET / HTTP/1.1\r\nHost: t\r\n\r\n"));
        std::string response = late.receive_until("Hello, world!");
        // rfind with position 0 checks only for a prefix: the response must start with the status
        // line.
        EXPECT_EQ(response.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << response;
    });
    // Stopped before the clients go, so that their leaving is not logged three thousand times.
    server.app().stop();
}

TEST_F(ConnectionTest, ASilentConnectionIsClosedAfterTheIdleTimeout)
{
    // One row per stage at which a client can fall silent.
    struct Row {
        const char* name;
        std::string sent;
        // What arrives before the connection is closed.
        std::string answer;
    };
    // The first four rows stop partway through a request. The last row completes a request and
    // then keeps the connection without sending anything, so its timeout starts after the answer.
    const std::vector<Row> rows{
        {"nothing sent", "", ""},
        {"part of the request line", "GET / HT", ""},
        {"headers not ended", "GET / HTTP/1.1\r\nHost: t\r\n", ""},
        {"body not ended", "POST /upload HTTP/1.1\r\nHost: t\r\nContent-Length: 10\r\n\r\nhello", ""},
        {"kept alive after an answer", "GET / HTTP/1.1\r\nHost: t\r\n\r\n", "Hello, world!"},
    };
    server.serve_while([&] {
        std::vector<std::unique_ptr<RawClient>> clients;
        for (const Row& row : rows) {
            // All connections are opened before any is checked, so their timeouts run together and
            // the whole loop takes about one timeout, not five.
            clients.push_back(std::make_unique<RawClient>(server.port()));
            // An empty row only connects, which tests a connection that never sends a byte.
            if (!row.sent.empty()) {
                EXPECT_TRUE(clients.back()->send(row.sent));
            }
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].name);
            if (!rows[i].answer.empty()) {
                // The answer is read before waiting for the close. For the kept-alive row, this
                // shows that the connection was closed afterwards, not instead of answering.
                EXPECT_NE(clients[i]->receive_until(rows[i].answer).find(rows[i].answer), std::string::npos);
            }
            // Fails when the connection is still open by the time wait_for_close gives up at
            // 20000.
            EXPECT_TRUE(clients[i]->wait_for_close(20000)) << "the server kept the connection";
        }
    });
    EXPECT_TRUE(server.settles());
}

TEST_F(ConnectionTest, WaitingForTheHandlerOrALongResponseIsNotIdle)
{
    server.serve_while([&] {
        // Each case runs on its own thread, so the four slow exchanges overlap and the test waits
        // for the slowest rather than for their sum.
        std::vector<std::thread> clients;
        clients.emplace_back([&] {
            SCOPED_TRACE("a handler that takes longer than the timeout");
            RawClient client(server.port());
            ASSERT_TRUE(client.send("GET /slow HTTP/1.1\r\nHost: t\r\n\r\n"));
            std::string response = client.receive_until("slow");
            EXPECT_EQ(response.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << response;
            // Finding "\r\n\r\nslow" shows that the body follows the headers directly, not merely
            // that "slow" appears somewhere.
            EXPECT_NE(response.find("\r\n\r\nslow"), std::string::npos) << response;
        });
        clients.emplace_back([&] {
            SCOPED_TRACE("a response whose parts come slowly");
            RawClient client(server.port());
            ASSERT_TRUE(client.send("GET /drip HTTP/1.1\r\nHost: t\r\n\r\n"));
            std::string response = client.receive_until("0\r\n\r\n");
            // The five one-byte chunks in order, then the closing zero-length chunk.
            EXPECT_NE(response.find("1\r\na\r\n1\r\nb\r\n1\r\nc\r\n1\r\nd\r\n1\r\ne\r\n0\r\n\r\n"), std::string::npos)
                << response;
        });
        clients.emplace_back([&] {
            SCOPED_TRACE("a request body that comes slowly");
            RawClient client(server.port());
            // Content-Length is 10, and exactly ten single bytes follow, so the body completes
            // only with the last send.
            ASSERT_TRUE(client.send("POST /upload HTTP/1.1\r\nHost: t\r\nContent-Length: 10\r\n\r\n"));
            for (int i = 0; i < 10; ++i) {
                // Each 300 ms gap is under the one-second timeout, but the body takes about 3 s,
                // so the server must restart its idle clock whenever a byte arrives.
                std::this_thread::sleep_for(300ms);
                ASSERT_TRUE(client.send("x"));
            }
            std::string response = client.receive_until("read 10");
            EXPECT_NE(response.find("read 10"), std::string::npos) << response;
        });
        clients.emplace_back([&] {
            SCOPED_TRACE("a response read slowly");
            RawClient client(server.port());
            ASSERT_TRUE(client.send("GET /large HTTP/1.1\r\nHost: t\r\n\r\n"));
            // The headers are read first; the loop below then gathers the chunked body in small,
            // delayed pieces.
            std::string response = client.receive_until("\r\n\r\n");
            while (!response.ends_with("\r\n0\r\n\r\n")) {
                std::this_thread::sleep_for(30ms);
                std::string more = client.receive_some(128 << 10);
                // An empty read ends the loop early, and the check below then reports how many
                // bytes arrived before the download stopped.
                if (more.empty())
                    break;
                response += more;
            }
            EXPECT_TRUE(response.ends_with("\r\n0\r\n\r\n")) << "the download was cut after " << response.size();
        });
        // All threads are joined inside serve_while, so the server keeps running until every
        // client has finished.
        for (auto& client : clients)
            client.join();
    });
    EXPECT_TRUE(server.settles());
}

} // namespace
