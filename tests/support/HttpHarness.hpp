#pragma once
// A web application served on 127.0.0.1 and a free port while the test's main thread runs
// the main loop, and the clients that talk to it: libcurl, and plain sockets for what
// libcurl will not do (stopping half-way, pausing an upload).

#include <curl/curl.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <Harrowick/Harrowick.hpp>

#include <gtest/gtest.h>

#include "MainLoop.hpp"

namespace HarrowickTests {

struct Response {
    long status = 0;
    std::string body;
    // Header names in lower case.
    std::map<std::string, std::string> headers;

    // The value of the header `name` (in lower case), or "" when there is none.
    std::string header(const std::string& name) const;
};

struct Request {
    std::string method = "GET";
    std::string body;
    std::vector<std::string> headers;
};

// A GET with the one extra header line `header` ("Name: value").
Request with_header(std::string header);

// One client with one connection that it keeps alive between requests.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    Response fetch(const std::string& url, const Request& request = {});
    // The number of connections opened so far.
    long connections_opened() const { return connections_; }

private:
    CURL* curl_;
    long connections_ = 0;
};

// Answers every request with "Hello, world!" at once, without waiting.
class Hello : public Harrowick::Endpoint {
public:
    QUORVALE_TYPE("Hello", Harrowick::Endpoint)
    Harrowick::Task<std::shared_ptr<Harrowick::HttpResult>>
    handle_request(std::shared_ptr<Harrowick::HttpContext>, std::shared_ptr<Harrowick::RouteContext>) override
    {
        co_return std::make_shared<Harrowick::HttpStringResult>("Hello, world!", Harrowick::StatusCode::OK);
    }
};

// A TCP connection to 127.0.0.1:port with blocking sends and receives.
class RawClient {
public:
    explicit RawClient(uint16_t port);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // Sends all of `data`; false once the peer has gone (or `timeout_ms` passed stuck).
    bool send(std::string_view data, int timeout_ms = 10000);
    // Sends what it can of `data` until the peer stops taking it for `timeout_ms`; the
    // number of bytes sent.
    size_t send_some(std::string_view data, int timeout_ms);
    // Reads until the peer closes or `timeout_ms` passes without data.
    std::string receive_all(int timeout_ms = 10000);
    // Reads until at least `count` bytes have arrived (or the peer stops sending).
    std::string receive_some(size_t count, int timeout_ms = 10000);
    // Reads until `needle` has arrived.
    std::string receive_until(std::string_view needle, int timeout_ms = 10000);
    // Reads and drops what comes until the peer closes the connection (true) or
    // `timeout_ms` passes without data (false).
    bool wait_for_close(int timeout_ms = 10000);
    void close();

private:
    int socket_ = -1;
};

class TestApp {
public:
    TestApp();
    ~TestApp();

    Harrowick::WebApplication& app() { return *app_; }
    std::shared_ptr<Harrowick::WebApplication>& shared() { return app_; }
    void start();
    uint16_t port() const { return port_; }
    std::string url(const std::string& target) const;

    // Runs `client` on another thread while this one dispatches the main context, until
    // the client returns; fails the test if it takes longer than `limit`.
    void serve_while(const std::function<void()>& client, std::chrono::milliseconds limit = std::chrono::seconds(120));

    // Whether every request and response context is released within `limit`, the main
    // context dispatched meanwhile.
    bool settles(std::chrono::milliseconds limit = std::chrono::seconds(10));

private:
    std::shared_ptr<Harrowick::WebApplication> app_;
    uint16_t port_ = 0;
};

// Process CPU time used so far, in milliseconds.
long cpu_milliseconds();

// The CPU time the process uses while the main loop waits for `duration` with nothing to do.
long idle_cpu_milliseconds(std::chrono::milliseconds duration);

// The process's resident memory, in bytes.
size_t resident_bytes();

} // namespace HarrowickTests
