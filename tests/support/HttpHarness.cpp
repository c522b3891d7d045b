/*
 * Drives a Harrowick web application in tests. TestApp binds a server to the loopback address and
 * spins the GLib main loop while client code runs on another thread. HttpClient issues requests
 * through one reused libcurl handle, and RawClient speaks over a bare TCP socket with poll-bounded
 * sends and reads. A few probes measure process CPU time and resident memory.
 */
#include "HttpHarness.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

namespace HarrowickTests {

namespace {

// Runs once at static initialisation; each HttpClient checks the result when it is made.
const bool curl_ready = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();

size_t collect_body(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    // Returning the full size tells libcurl that every byte was taken; a shorter count would abort
    // the transfer.
    return size * count;
}

size_t collect_header(char* data, size_t size, size_t count, void* target)
{
    std::string line(data, size * count);
    size_t colon = line.find(':');
    // Lines without a colon, such as the status line and the blank line ending the headers, are
    // skipped; a repeated header keeps only its last value.
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        // Lower-cased so that Response::header can be looked up with lower-case names.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        value.erase(value.find_last_not_of(" \t\r\n") + 1);
        (*static_cast<std::map<std::string, std::string>*>(target))[name] = value;
    }
    return size * count;
}

} // namespace

Request with_header(std::string header)
{
    Request request;
    request.headers.push_back(std::move(header));
    return request;
}

std::string Response::header(const std::string& name) const
{
    auto found = headers.find(name);
    return found == headers.end() ? "" : found->second;
}

HttpClient::HttpClient() : curl_(curl_easy_init()) { EXPECT_TRUE(curl_ready); }

HttpClient::~HttpClient() { curl_easy_cleanup(curl_); }

Response HttpClient::fetch(const std::string& url, const Request& request)
{
    Response response;
    curl_slist* headers = nullptr;
    for (const std::string& header : request.headers)
        headers = curl_slist_append(headers, header.c_str());
    // The easy handle is reused between fetches and keeps its options, so every method-dependent
    // option is set again each time.
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &collect_body);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl_, CURLOPT_HEADERFUNCTION, &collect_header);
    curl_easy_setopt(curl_, CURLOPT_HEADERDATA, &response.headers);
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT, 60L);
    // No signals for timeouts, since fetch may run on a client thread beside the main loop.
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    // Sends the target exactly as given, without resolving dot segments.
    curl_easy_setopt(curl_, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl_, CURLOPT_NOBODY, request.method == "HEAD" ? 1L : 0L);
    if (request.method == "POST") {
        // libcurl does not copy this buffer; request.body stays alive through the perform below.
        curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else {
        curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(curl_, CURLOPT_NOBODY, request.method == "HEAD" ? 1L : 0L);
        // A null custom request clears any method left from an earlier fetch.
        curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, request.method == "GET" || request.method == "HEAD"
                                                           ? nullptr
                                                           : request.method.c_str());
    }
    CURLcode code = curl_easy_perform(curl_);
    curl_slist_free_all(headers);
    EXPECT_EQ(code, CURLE_OK) << curl_easy_strerror(code) << " for " << url;
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &response.status);
    long opened = 0;
    // Counts the connections this transfer had to open; accumulating them shows whether the handle
    // reused one.
    curl_easy_getinfo(curl_, CURLINFO_NUM_CONNECTS, &opened);
    connections_ += opened;
    return response;
}

RawClient::RawClient(uint16_t port) : socket_(::socket(AF_INET, SOCK_STREAM, 0))
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    int one = 1;
    setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

RawClient::~RawClient() { close(); }

bool RawClient::send(std::string_view data, int timeout_ms)
{
    while (!data.empty()) {
        pollfd ready{socket_, POLLOUT, 0};
        // A timeout, a poll error or a hung-up peer ends the send with false, possibly after part
        // of the data has gone out.
        if (::poll(&ready, 1, timeout_ms) <= 0 || (ready.revents & (POLLERR | POLLHUP)))
            return false;
        // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE; MSG_DONTWAIT keeps a full buffer
        // from blocking past the poll.
        ssize_t sent = ::send(socket_, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

// Unlike send, reports how many bytes were accepted before a stall or an error, which may be fewer
// than all of data.
size_t RawClient::send_some(std::string_view data, int timeout_ms)
{
    size_t sent_total = 0;
    while (sent_total < data.size()) {
        pollfd ready{socket_, POLLOUT, 0};
        if (::poll(&ready, 1, timeout_ms) <= 0 || (ready.revents & (POLLERR | POLLHUP)))
            break;
        ssize_t sent = ::send(socket_, data.data() + sent_total, data.size() - sent_total, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            break;
        }
        sent_total += static_cast<size_t>(sent);
    }
    return sent_total;
}

// An empty needle never matches, so this reads until the peer closes, an error occurs or a quiet
// timeout passes.
std::string RawClient::receive_all(int timeout_ms) { return receive_until({}, timeout_ms); }

std::string RawClient::receive_some(size_t count, int timeout_ms)
{
    std::string received;
    char buffer[65536];
    while (received.size() < count) {
        pollfd ready{socket_, POLLIN, 0};
        if (::poll(&ready, 1, timeout_ms) <= 0)
            break;
        // Asks for no more than is still wanted, so the result never exceeds count.
        ssize_t got = ::recv(socket_, buffer, std::min(sizeof buffer, count - received.size()), 0);
        if (got <= 0)
            break;
        received.append(buffer, static_cast<size_t>(got));
    }
    return received;
}

std::string RawClient::receive_until(std::string_view needle, int timeout_ms)
{
    std::string received;
    char buffer[65536];
    for (;;) {
        // The needle is searched for in all received data, so a match split across two reads is
        // still found.
        if (!needle.empty() && received.find(needle) != std::string::npos)
            return received;
        pollfd ready{socket_, POLLIN, 0};
        if (::poll(&ready, 1, timeout_ms) <= 0)
            return received;
        ssize_t got = ::recv(socket_, buffer, sizeof buffer, 0);
        if (got <= 0)
            return received;
        received.append(buffer, static_cast<size_t>(got));
    }
}

bool RawClient::wait_for_close(int timeout_ms)
{
    char buffer[65536];
    for (;;) {
        pollfd ready{socket_, POLLIN, 0};
        if (::poll(&ready, 1, timeout_ms) <= 0)
            return false;
        ssize_t got = ::recv(socket_, buffer, sizeof buffer, 0);
        // End of stream and a hard error both count as closed; any data read in the meantime is
        // discarded.
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR))
            return true;
    }
}

void RawClient::close()
{
    if (socket_ >= 0)
        ::close(socket_);
    // Reset so that a second close, as in the destructor, does nothing.
    socket_ = -1;
}

TestApp::TestApp() : app_(std::make_shared<Harrowick::WebApplication>(0))
{
    app_->get_server()->set_bind_address("127.0.0.1");
}

TestApp::~TestApp()
{
    app_->stop();
    drain();
}

void TestApp::start()
{
    app_->start();
    // The bound port is read after start; a zero means binding failed, and the test fails.
    port_ = app_->get_server()->get_bound_port();
    ASSERT_NE(port_, 0);
}

std::string TestApp::url(const std::string& target) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + target;
}

void TestApp::serve_while(const std::function<void()>& client, std::chrono::milliseconds limit)
{
    std::atomic<bool> finished{false};
    // The client runs on its own thread because the server needs this thread's main loop to answer
    // it.
    std::thread thread([&] {
        client();
        finished = true;
        // Wakes the default main context so that a blocked iteration returns and sees finished.
        g_main_context_wakeup(nullptr);
    });
    bool in_time = run_until([&] { return finished.load(); }, limit);
    if (!in_time)
        ADD_FAILURE() << "the client did not finish in time";
    // The client must end before the test goes on; it cannot without the server.
    while (!finished)
        g_main_context_iteration(nullptr, FALSE);
    thread.join();
}

bool TestApp::settles(std::chrono::milliseconds limit)
{
    auto& server = *app_->get_server();
    // Settled means no request or response context is left on the server.
    return run_until([&] { return server.count_request_contexts() == 0 && server.count_response_contexts() == 0; },
                     limit);
}

long cpu_milliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

long idle_cpu_milliseconds(std::chrono::milliseconds duration)
{
    bool over = false;
    // A one-shot timer sets the flag and removes itself; blocking iterations then run until it
    // fires, so only the CPU the loop burns while idle is counted.
    guint timer = g_timeout_add(static_cast<guint>(duration.count()), [](gpointer flag) -> gboolean {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
    }, &over);
    (void)timer;
    long before = cpu_milliseconds();
    while (!over)
        g_main_context_iteration(nullptr, TRUE);
    return cpu_milliseconds() - before;
}

size_t resident_bytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        // The second field of statm is the resident page count; a failed read gives 0.
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

} // namespace HarrowickTests
