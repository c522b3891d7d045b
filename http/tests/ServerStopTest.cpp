// Stopping the server while clients send: whatever each connection is doing at that
// moment (waiting for its handler, for room for its upload, for the next part of its
// response), stop() ends it and never aborts the process.

#include <Harrowick/Harrowick.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "HttpHarness.hpp"
#include "MainLoop.hpp"
#include "Server/RequestContext.hpp"

using namespace Harrowick;
using HarrowickTests::Delay;
using HarrowickTests::TestApp;
using namespace std::chrono_literals;

namespace {

// Answers after a wait: the connection is suspended until then.
class Later : public Endpoint {
public:
    QUORVALE_TYPE("Later", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext>,
                                                     std::shared_ptr<RouteContext>) override
    {
        co_await Delay{2ms};
        co_return std::make_shared<HttpStringResult>("later", StatusCode::OK);
    }
};

// Reads its body a block at a time with waits between: an upload past the server's bound
// waits suspended for the reader.
class SlowReader : public Endpoint {
public:
    QUORVALE_TYPE("SlowReader", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext> context,
                                                     std::shared_ptr<RouteContext>) override
    {
        auto body = context->get_request()->get_request_body();
        for (;;) {
            auto block = co_await body->read();
            if (!block)
                break;
            co_await Delay{1ms};
        }
        co_return std::make_shared<HttpStringResult>("read", StatusCode::OK);
    }
};

// Parts of unknown length with waits between: the content reader suspends for each.
class TrickleResult : public HttpResult {
public:
    TrickleResult() : HttpResult(StatusCode::OK, std::nullopt) {}
    Task<void> send_body(std::shared_ptr<AsyncOutput> output) override
    {
        for (int i = 0; i < 5; ++i) {
            auto part = std::make_shared<Quorvale::DataStructures::ByteBuffer>(std::vector<uint8_t>(100, 't'));
            co_await output->write(part);
            co_await Delay{1ms};
        }
    }
};

class Trickle : public Endpoint {
public:
    QUORVALE_TYPE("Trickle", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext>,
                                                     std::shared_ptr<RouteContext>) override
    {
        co_return std::make_shared<TrickleResult>();
    }
};

// A connection to the server's port, or -1 while it is between two runs.
int connect_quietly(uint16_t port)
{
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

// Sends the request and reads until the server closes the connection, after its answer or
// because it stops.
void exchange(int socket, const std::string& request)
{
    ::send(socket, request.data(), request.size(), MSG_NOSIGNAL);
    char buffer[4096];
    pollfd ready{socket, POLLIN, 0};
    while (::poll(&ready, 1, 1000) > 0 && ::recv(socket, buffer, sizeof buffer, 0) > 0) {
    }
    ::close(socket);
}

TEST(ServerStop, StoppingWhileSixteenClientsSendNeverAborts)
{
    TestApp server;
    server.app().add_endpoint<Later>(std::make_shared<EndpointRoute>("/later"));
    server.app().add_endpoint<SlowReader>(std::make_shared<EndpointRoute>("/upload"));
    server.app().add_endpoint<Trickle>(std::make_shared<EndpointRoute>("/trickle"));
    // A few bytes of unread body already make an upload wait for its reader.
    server.app().get_server()->set_upload_limit(16);
    server.start();
    auto& http = *server.app().get_server();

    // Each asks the server to close after its answer, so that a client goes on to its next
    // request at once.
    const std::vector<std::string> requests{
        "GET /later HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n",
        "POST /upload HTTP/1.1\r\nHost: t\r\nConnection: close\r\nContent-Length: 4000\r\n\r\n" +
            std::string(4000, 'u'),
        "GET /trickle HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n",
        "GET /later HTTP/1.1\r\nHost: t\r\n\r\nGET /trickle HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n",
        "POST /upload HTTP/1.1\r\nHost: t\r\nConnection: close\r\nContent-Length: 10\r\n\r\n0123456789",
    };
    std::atomic<uint16_t> port{server.port()};
    std::atomic<bool> done{false};
    std::vector<std::thread> clients;
    for (size_t c = 0; c < 16; ++c)
        clients.emplace_back([&, c] {
            for (size_t i = c; !done; ++i) {
                int socket = connect_quietly(port);
                if (socket >= 0)
                    exchange(socket, requests[i % requests.size()]);
            }
        });
    for (int round = 0; round < 100; ++round) {
        auto until = std::chrono::steady_clock::now() + 10ms;
        HarrowickTests::run_until([&] { return std::chrono::steady_clock::now() > until; });
        http.stop();
        http.start();
        port = http.get_bound_port();
    }
    done = true;
    for (auto& client : clients)
        client.join();
    http.stop();
    EXPECT_EQ(http.count_request_contexts(), 0u);
    EXPECT_EQ(http.count_response_contexts(), 0u);
}

// The context reads its server's flag itself, under the lock it suspends under: whatever a
// caller saw of the flag before, a context that stop() has visited never suspends again.
TEST(ServerStop, ARequestContextNeverSuspendsOnceItsServerStops)
{
    using detail::RequestContext;
    std::atomic<bool> stopping{false};
    // No connection: a refusal never reaches it.
    auto request = std::make_shared<RequestContext>(nullptr, "/", 4, stopping);
    stopping = true;
    request->release_for_stop();
    const uint8_t block[8] = {};
    EXPECT_EQ(request->receive(block), RequestContext::Upload::TAKEN);
    EXPECT_EQ(request->receive(block), RequestContext::Upload::REFUSED) << "an upload at its bound would wait";
    EXPECT_EQ(request->request_reception_finished(), RequestContext::Reception::REFUSED)
        << "a request would wait for its handler";
}

} // namespace
