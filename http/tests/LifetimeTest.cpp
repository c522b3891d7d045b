// What a request leaves behind: contexts of clients that went away, request scopes after
// many requests, and the memory an unread upload may take.

#include <Harrowick/Harrowick.hpp>
#include <Wendrift/Wendrift.hpp>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "HttpHarness.hpp"
#include "ScriptedStream.hpp"

using namespace Harrowick;
using HarrowickTests::HttpClient;
using HarrowickTests::RawClient;
using HarrowickTests::TestApp;

namespace {

// Reads its body to the end, then answers its size.
class Reader : public Endpoint {
public:
    QUORVALE_TYPE("Reader", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext> context,
                                                     std::shared_ptr<RouteContext>) override
    {
        auto body = co_await context->get_request()->get_request_body()->read_all();
        co_return std::make_shared<HttpStringResult>(std::to_string(body->to_bytes().size()), StatusCode::OK);
    }
};

// Ten megabytes of unknown length.
class Download : public Endpoint {
public:
    QUORVALE_TYPE("Download", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext>,
                                                     std::shared_ptr<RouteContext>) override
    {
        static const std::vector<uint8_t> bytes = HarrowickTests::counting_bytes(10 * 1000 * 1000);
        GInputStream* stream = HarrowickTests::memory_stream(bytes);
        auto result = std::make_shared<HttpStreamResult>(stream, std::nullopt, StatusCode::OK);
        g_object_unref(stream);
        co_return result;
    }
};

TEST(Lifetime, ClientsThatLeaveMidUploadOrMidDownloadLeaveNothingBehind)
{
    TestApp server;
    server.app().add_endpoint<Reader>(std::make_shared<EndpointRoute>("/upload"));
    server.app().add_endpoint<Download>(std::make_shared<EndpointRoute>("/download"));
    // A client's close that arrives with its last bytes can go unseen by libmicrohttpd's
    // epoll loop; such a connection then ends at the idle timeout.
    server.app().get_server()->set_connection_timeout(2);
    server.start();
    server.serve_while([&] {
        const std::string block(10000, 'u');
        std::vector<std::thread> clients;
        for (int worker = 0; worker < 4; ++worker)
            clients.emplace_back([&, worker] {
                for (int i = 0; i < 50; ++i) {
                    RawClient client(server.port());
                    if (i % 10 == 9) {
                        // Gone before its headers were complete.
                        client.send("GET /download HTTP/1.1\r\nHost: t\r\n");
                    } else if ((i + worker) % 2 == 0) {
                        client.send("POST /upload HTTP/1.1\r\nHost: t\r\nContent-Length: 1000000\r\n\r\n");
                        client.send(block);
                    } else {
                        client.send("GET /download HTTP/1.1\r\nHost: t\r\n\r\n");
                        EXPECT_EQ(client.receive_some(100000).size(), 100000u);
                    }
                    client.close();
                }
            });
        for (auto& thread : clients)
            thread.join();
    });
    EXPECT_TRUE(server.settles());
    // Nothing waits in a loop: an idle server takes (almost) no CPU.
    EXPECT_LT(HarrowickTests::idle_cpu_milliseconds(std::chrono::milliseconds(500)), 50);
}

std::mutex scopes_lock;
std::vector<std::weak_ptr<Wendrift::Scope>> scopes;

class ScopeWatcher : public Endpoint {
public:
    QUORVALE_TYPE("ScopeWatcher", Endpoint)
    ScopeWatcher()
    {
        std::lock_guard guard(scopes_lock);
        scopes.push_back(Wendrift::inject<Wendrift::Scope>());
    }
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext>,
                                                     std::shared_ptr<RouteContext>) override
    {
        co_return std::make_shared<HttpEmptyResult>(StatusCode::NO_CONTENT);
    }
};

TEST(Lifetime, EveryRequestScopeIsFreedAfterTenThousandRequests)
{
    scopes.clear();
    TestApp server;
    server.app().add_endpoint<ScopeWatcher>(std::make_shared<EndpointRoute>("/scope"));
    server.start();
    server.serve_while([&] {
        std::vector<std::thread> clients;
        for (int c = 0; c < 8; ++c)
            clients.emplace_back([&] {
                HttpClient client;
                for (int i = 0; i < 1250; ++i)
                    EXPECT_EQ(client.fetch(server.url("/scope")).status, 204);
            });
        for (auto& thread : clients)
            thread.join();
    });
    EXPECT_TRUE(server.settles());
    std::lock_guard guard(scopes_lock);
    EXPECT_EQ(scopes.size(), 10000u);
    size_t alive = 0;
    for (const auto& scope : scopes)
        alive += !scope.expired();
    EXPECT_EQ(alive, 0u);
}

// Holds its request until the gate opens, then answers without reading the body.
std::shared_ptr<ServerInput> gate;
std::shared_ptr<ServerInput> hoarded_body;

class Hoarder : public Endpoint {
public:
    QUORVALE_TYPE("Hoarder", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext> context,
                                                     std::shared_ptr<RouteContext>) override
    {
        hoarded_body = std::dynamic_pointer_cast<ServerInput>(context->get_request()->get_request_body());
        co_await gate->read();
        co_return std::make_shared<HttpStringResult>("done", StatusCode::OK);
    }
};

TEST(Lifetime, AnUploadNobodyReadsIsHeldToItsBound)
{
    gate = std::make_shared<ServerInput>();
    hoarded_body.reset();
    TestApp server;
    server.app().add_endpoint<Hoarder>(std::make_shared<EndpointRoute>("/hoard"));
    server.start();
    const size_t total = size_t{1} << 30;
    const size_t baseline = HarrowickTests::resident_bytes();
    std::atomic<size_t> peak{baseline};
    server.serve_while([&] {
        RawClient client(server.port());
        ASSERT_TRUE(client.send("POST /hoard HTTP/1.1\r\nHost: t\r\nContent-Length: " + std::to_string(total) +
                                "\r\n\r\n"));
        const std::string block(1 << 20, 'h');
        size_t sent = 0;
        // Until the server stops taking the body: it waits for a reader at its bound.
        while (sent < total) {
            size_t now = client.send_some(block, 500);
            sent += now;
            if (now < block.size())
                break;
        }
        EXPECT_LT(sent, size_t{64} << 20) << "the server took the body without bound";
        ASSERT_NE(hoarded_body, nullptr);
        EXPECT_LE(hoarded_body->get_queued_bytes(), Server::default_upload_limit + (64 << 10));

        // The handler answers without reading: the rest is taken and dropped.
        const uint8_t open[] = {1};
        gate->write(open);
        while (sent < total) {
            size_t now = client.send_some(std::string_view(block).substr(0, std::min(block.size(), total - sent)),
                                          10000);
            ASSERT_GT(now, 0u) << "the upload stalled after " << sent << " bytes";
            sent += now;
            peak = std::max<size_t>(peak, HarrowickTests::resident_bytes());
        }
        std::string response = client.receive_until("done");
        EXPECT_NE(response.find("HTTP/1.1 200"), std::string::npos) << response;
    });
    EXPECT_LT(peak - baseline, size_t{256} << 20) << "memory grew with the upload";
    EXPECT_TRUE(server.settles());
    hoarded_body.reset();
    gate.reset();
}

// Waits for its gate to open, then answers without reading its body; counts its entries
// and its answers.
std::shared_ptr<ServerInput> late_gate;
std::atomic<int> late_entered{0};
std::atomic<int> late_answered{0};

class LateAnswer : public Endpoint {
public:
    QUORVALE_TYPE("LateAnswer", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext>,
                                                     std::shared_ptr<RouteContext>) override
    {
        auto opened = late_gate;
        ++late_entered;
        co_await opened->read();
        ++late_answered;
        co_return std::make_shared<HttpStringResult>("too late", StatusCode::OK);
    }
};

TEST(Lifetime, AHandlerThatAnswersAfterItsClientLeftTouchesNothing)
{
    struct Row {
        const char* name;
        std::string request;
    };
    const std::vector<Row> rows{
        // Received whole: the connection waits suspended for the answer.
        {"request received", "GET /late HTTP/1.1\r\nHost: t\r\n\r\n"},
        // The body is still arriving: libmicrohttpd sees the close and ends the request
        // before the handler answers.
        {"body still arriving", "POST /late HTTP/1.1\r\nHost: t\r\nContent-Length: 1000\r\n\r\nsome"},
        // Past the bound of unread body: the upload waits suspended for a reader.
        {"upload waiting for a reader",
         "POST /late HTTP/1.1\r\nHost: t\r\nContent-Length: 100000\r\n\r\n" + std::string(50000, 'b')},
    };
    TestApp server;
    server.app().add_endpoint<LateAnswer>(std::make_shared<EndpointRoute>("/late"));
    server.app().get_server()->set_upload_limit(1000);
    // A close that libmicrohttpd's epoll loop does not see ends the connection at this.
    server.app().get_server()->set_connection_timeout(1);
    server.start();
    auto& http = *server.app().get_server();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        late_gate = std::make_shared<ServerInput>();
        late_entered = 0;
        late_answered = 0;
        server.serve_while([&] {
            RawClient client(server.port());
            ASSERT_TRUE(client.send(row.request));
            while (late_entered == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            client.close();
        });
        if (row.name == std::string("body still arriving")) {
            EXPECT_TRUE(HarrowickTests::run_until([&] { return http.count_request_contexts() == 0; }))
                << "the request did not end with its connection";
        }
        const uint8_t open[] = {1};
        late_gate->write(open);
        EXPECT_TRUE(HarrowickTests::run_until([&] { return late_answered == 1; }));
        EXPECT_TRUE(server.settles());
    }
    late_gate.reset();
}

} // namespace
