#include "ServerCore.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/select.h>

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <Quorvale/Quorvale.hpp>

#include "Harrowick/Core/HttpContext.hpp"
#include "Harrowick/Core/HttpRequest.hpp"
#include "Harrowick/Core/HttpResult.hpp"
#include "Harrowick/Core/HttpStringResult.hpp"
#include "Harrowick/Core/IOError.hpp"
#include "Harrowick/Core/Pipeline.hpp"
#include "Harrowick/Core/Spawn.hpp"
#include "Harrowick/Log.hpp"
#include "../Core/ByteChunk.hpp"
#include "RequestContext.hpp"
#include "RequestFraming.hpp"
#include "ResponseContext.hpp"

namespace Harrowick::detail {

namespace {

constexpr size_t response_block_size = 1024 * 1024;

MHD_Result collect(void* catalogue, MHD_ValueKind, const char* key, const char* value)
{
    if (!require(key != nullptr, "Harrowick::Server::KeyValueCollector::key_value_iterator", "key != NULL"))
        return MHD_NO;
    if (value)
        static_cast<TextCatalogue*>(catalogue)->add(key, value);
    return MHD_YES;
}

// The connection's values of `kind` in a new table; null when it has none, which the
// request takes for an empty table that it makes only if asked for it.
std::shared_ptr<TextCatalogue> values_if_any(MHD_Connection* connection, MHD_ValueKind kind)
{
    if (MHD_get_connection_values(connection, kind, nullptr, nullptr) <= 0)
        return nullptr;
    auto catalogue = new_text_catalogue();
    MHD_get_connection_values(connection, kind, &collect, catalogue.get());
    return catalogue;
}

// The header table being filled, and the first values of the headers the request keeps
// in fields, noted on the way so that it need not search the table for them.
struct HeaderCollector {
    TextCatalogue& table;
    FrequentHeaders frequent;
};

MHD_Result collect_header(void* cls, MHD_ValueKind kind, const char* key, const char* value)
{
    auto& collector = *static_cast<HeaderCollector*>(cls);
    MHD_Result result = collect(&collector.table, kind, key, value);
    if (!key || !value)
        return result;
    static constexpr std::pair<const char*, std::optional<std::string> FrequentHeaders::*> frequent[] = {
        {"Content-Type", &FrequentHeaders::content_type},
        {"Content-Length", &FrequentHeaders::content_length},
        {"Content-Encoding", &FrequentHeaders::content_encoding},
        {"User-Agent", &FrequentHeaders::user_agent},
        {"Referer", &FrequentHeaders::referer},
    };
    // Header names are ASCII tokens: their ASCII case folding is the table's.
    for (const auto& [name, field] : frequent) {
        if (g_ascii_strcasecmp(key, name) == 0) {
            auto& first = collector.frequent.*field;
            if (!first)
                first = value;
            break;
        }
    }
    return result;
}

// The dotted decimal text of an IPv4 address, as g_inet_address_to_string gives it.
std::string ipv4_text(const in_addr& address)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&address.s_addr);
    std::string text;
    text.reserve(INET_ADDRSTRLEN);
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            text += '.';
        unsigned byte = bytes[i];
        if (byte >= 100)
            text += static_cast<char>('0' + byte / 100);
        if (byte >= 10)
            text += static_cast<char>('0' + byte / 10 % 10);
        text += static_cast<char>('0' + byte % 10);
    }
    return text;
}

std::optional<std::string> remote_address_of(MHD_Connection* connection)
{
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr)
        return std::nullopt;
    const sockaddr* address = info->client_addr;
    if (address->sa_family == AF_INET)
        return ipv4_text(reinterpret_cast<const sockaddr_in*>(address)->sin_addr);
    if (address->sa_family != AF_INET6)
        return std::nullopt;
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    return std::string(text);
}

MHD_Result note_framing(void* framing, MHD_ValueKind, const char* key, const char* value)
{
    if (key)
        static_cast<RequestFraming*>(framing)->add_header(key, value ? value : "");
    return MHD_YES;
}

ssize_t content_reader(void* cls, uint64_t, char* buffer, size_t max)
{
    auto& context = **static_cast<std::shared_ptr<ResponseContext>*>(cls);
    return context.read(std::span(reinterpret_cast<uint8_t*>(buffer), max));
}

void release_chunk(void* cls) { delete static_cast<std::shared_ptr<ByteChunk>*>(cls); }

void response_freed(void* cls)
{
    auto* holder = static_cast<std::shared_ptr<ResponseContext>*>(cls);
    (*holder)->closed();
    delete holder;
}

} // namespace

// The connections the daemon takes at once: as many as the process may open descriptors,
// less a reserve for the listening socket, epoll's and the wake-up descriptors and the
// files the application opens. The soft limit is raised to the hard one first, since the
// usual soft limit of 1,024 would otherwise stop the daemon where select() did.
unsigned ServerCore::connection_limit()
{
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0)
        return FD_SETSIZE - 4;
    if (files.rlim_cur < files.rlim_max) {
        rlimit raised = files;
        raised.rlim_cur = files.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            files = raised;
    }
    constexpr rlim_t reserve = 64;
    rlim_t usable = files.rlim_cur > 2 * reserve ? files.rlim_cur - reserve : files.rlim_cur / 2;
    return static_cast<unsigned>(std::min<rlim_t>(usable, std::numeric_limits<int>::max()));
}

ServerCore::ServerCore(uint16_t port, std::shared_ptr<Pipeline> pipeline) : port_(port), pipeline_(std::move(pipeline)) {}

ServerCore::~ServerCore() { stop(); }

void ServerCore::start(const std::string& bind_address, size_t upload_limit, unsigned connection_timeout)
{
    upload_limit_ = upload_limit;
    stopping_ = false;
    sockaddr_in address{};
    bool bind = !bind_address.empty();
    if (bind) {
        address.sin_family = AF_INET;
        address.sin_port = htons(port_);
        if (inet_pton(AF_INET, bind_address.c_str(), &address.sin_addr) != 1)
            throw IOError(IOError::Code::INVALID_ARGUMENT, "Not an IPv4 address to listen on: " + bind_address);
    }
    std::vector<MHD_OptionItem> options{
        {MHD_OPTION_URI_LOG_CALLBACK, reinterpret_cast<intptr_t>(&start_request), this},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&request_completed), this},
        {MHD_OPTION_CONNECTION_TIMEOUT, static_cast<intptr_t>(connection_timeout), nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, static_cast<intptr_t>(connection_limit()), nullptr},
    };
    if (bind)
        options.push_back({MHD_OPTION_SOCK_ADDR, 0, &address});
    options.push_back({MHD_OPTION_END, 0, nullptr});
    // epoll, not select(): select() cannot wait on a descriptor past FD_SETSIZE (1024), and
    // libmicrohttpd would reset every client past it.
    const unsigned flags =
        MHD_USE_ERROR_LOG | MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME;
    MHD_Daemon* daemon = MHD_start_daemon(flags, port_, nullptr, nullptr, &access_handler, this, MHD_OPTION_ARRAY,
                                          options.data(), MHD_OPTION_END);
    if (daemon_)
        MHD_stop_daemon(daemon_);
    daemon_ = daemon;
    if (!daemon_)
        fatal("Server:115: Failed to start daemon");
}

void ServerCore::stop()
{
    if (!daemon_)
        return;
    // Set before the contexts are visited, and read by each context under the lock it
    // suspends under: a suspension that comes after the visit is refused, one that came
    // before is undone by it, as libmicrohttpd must not stop with a connection suspended.
    stopping_ = true;
    std::vector<std::shared_ptr<RequestContext>> requests;
    std::vector<std::shared_ptr<ResponseContext>> responses;
    {
        std::lock_guard guard(lock_);
        requests = request_contexts_.all();
        responses = response_contexts_.all();
    }
    for (const auto& context : requests)
        context->release_for_stop();
    for (const auto& context : responses)
        context->release_for_stop();
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
    std::lock_guard guard(lock_);
    request_contexts_.clear();
    response_contexts_.clear();
}

uint16_t ServerCore::bound_port() const
{
    if (!daemon_)
        return 0;
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    return info ? info->port : 0;
}

size_t ServerCore::count_requests() const
{
    std::lock_guard guard(lock_);
    return request_contexts_.size();
}

size_t ServerCore::count_responses() const
{
    std::lock_guard guard(lock_);
    return response_contexts_.size();
}

// The context goes after the lock is released (`dropped` outlives `guard`), so that no
// destructor runs inside the leaf lock.
void ServerCore::forget(RequestContext* context)
{
    std::shared_ptr<RequestContext> dropped;
    {
        std::lock_guard guard(lock_);
        dropped = request_contexts_.remove(context);
    }
}

void ServerCore::forget(ResponseContext* context)
{
    std::shared_ptr<ResponseContext> dropped;
    {
        std::lock_guard guard(lock_);
        dropped = response_contexts_.remove(context);
    }
}

std::string ServerCore::message_of(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Quorvale::Error& failure) {
        return failure.message();
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "unknown error";
    }
}

void* ServerCore::start_request(void* cls, const char* uri, MHD_Connection* connection)
{
    auto* self = static_cast<ServerCore*>(cls);
    // A target in absolute form is served as its path and query.
    auto context =
        std::make_shared<RequestContext>(connection, origin_form(uri ? uri : ""), self->upload_limit_, self->stopping_);
    {
        std::lock_guard guard(self->lock_);
        self->request_contexts_.add(context);
    }
    // The per-request pointer owns a reference until libmicrohttpd reports the end.
    return new std::shared_ptr<RequestContext>(std::move(context));
}

MHD_Result ServerCore::access_handler(void* cls, MHD_Connection*, const char*, const char* method,
                                      const char* version, const char* upload_data, size_t* upload_data_size,
                                      void** con_cls)
{
    auto* self = static_cast<ServerCore*>(cls);
    auto* owner = static_cast<std::shared_ptr<RequestContext>*>(*con_cls);
    if (!owner)
        return MHD_NO;
    RequestContext& request = **owner;
    // A call after the answer: the answer could not be queued.
    if (request.answered)
        return MHD_NO;
    if (!request.headers_seen) {
        // A request that can be served is never answered in this call, as libmicrohttpd
        // would close the connection after the answer.
        request.headers_seen = true;
        return self->accept_head(request, version);
    }
    if (!request.handler_context)
        self->start_handler(request, *owner, method, version);

    if (*upload_data_size != 0) {
        switch (request.receive(std::span(reinterpret_cast<const uint8_t*>(upload_data), *upload_data_size))) {
        case RequestContext::Upload::TAKEN:
            *upload_data_size = 0;
            return MHD_YES;
        case RequestContext::Upload::SUSPENDED:
            return MHD_YES;
        case RequestContext::Upload::REFUSED:
            return MHD_NO;
        }
    }
    switch (request.request_reception_finished()) {
    case RequestContext::Reception::RESPOND:
        return self->respond(request);
    case RequestContext::Reception::SUSPENDED:
        return MHD_YES;
    case RequestContext::Reception::REFUSED:
        break;
    }
    return MHD_NO;
}

void ServerCore::request_completed(void* cls, MHD_Connection*, void** con_cls, MHD_RequestTerminationCode)
{
    auto* owner = static_cast<std::shared_ptr<RequestContext>*>(*con_cls);
    if (!owner)
        return;
    *con_cls = nullptr;
    std::shared_ptr<RequestContext> context = std::move(*owner);
    delete owner;
    context->closed();
    static_cast<ServerCore*>(cls)->forget(context.get());
}

MHD_Result ServerCore::accept_head(RequestContext& request, const char* version)
{
    RequestFraming framing;
    MHD_get_connection_values(request.connection, MHD_HEADER_KIND, &note_framing, &framing);
    if (framing.acceptable(version ? version : ""))
        return MHD_YES;
    // Answered before any of the body is read, and the connection closed after the answer,
    // so that nothing of the body is read as another request.
    request.answered = true;
    static constexpr std::string_view text = "Bad Request";
    MHD_Response* response =
        MHD_create_response_from_buffer(text.size(), const_cast<char*>(text.data()), MHD_RESPMEM_PERSISTENT);
    MHD_Result queued = MHD_NO;
    if (response) {
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain");
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
        queued = MHD_queue_response(request.connection, MHD_HTTP_BAD_REQUEST, response);
        MHD_destroy_response(response);
    }
    forget(&request);
    return queued;
}

void ServerCore::start_handler(RequestContext& request, const std::shared_ptr<RequestContext>& owner,
                               const char* method, const char* version)
{
    MHD_Connection* connection = request.connection;
    auto headers = new_header_catalogue();
    HeaderCollector collector{*headers, {}};
    MHD_get_connection_values(connection, MHD_HEADER_KIND, &collect_header, &collector);
    auto http_request = std::make_shared<HttpRequest>(
        request.target, method ? method : "", version ? version : "", std::move(headers), request.body,
        values_if_any(connection, MHD_GET_ARGUMENT_KIND), values_if_any(connection, MHD_COOKIE_KIND),
        remote_address_of(connection),
        std::move(collector.frequent));
    request.handler_context = std::make_shared<HttpContext>(std::move(http_request));
    auto run = pipeline_->run(request.handler_context);
    // A pipeline that answered without waiting touched only this thread: its outcome is
    // taken here, and this very call answers, without a round trip through the main
    // thread and a suspension. One that waits completes on the main context.
    if (run.done()) {
        take_outcome(run, owner);
        return;
    }
    spawn<std::shared_ptr<HttpResult>>(std::move(run),
                                       [self = shared_from_this(), owner](Task<std::shared_ptr<HttpResult>>& task) {
                                           self->take_outcome(task, owner);
                                       });
}

void ServerCore::take_outcome(Task<std::shared_ptr<HttpResult>>& run, const std::shared_ptr<RequestContext>& request)
{
    std::shared_ptr<HttpResult> result;
    std::exception_ptr error;
    try {
        result = run.result();
    } catch (...) {
        error = std::current_exception();
    }
    pipeline_finished(request, std::move(result), error);
}

void ServerCore::pipeline_finished(const std::shared_ptr<RequestContext>& request, std::shared_ptr<HttpResult> result,
                                   std::exception_ptr error)
{
    request->handler_result = std::move(result);
    request->handler_error = error;
    if (!request->handler_finished())
        return;
    // The request was received whole and its connection waits suspended: answer, then resume.
    respond(*request);
    request->resume();
}

MHD_Result ServerCore::respond(RequestContext& request)
{
    request.answered = true;
    MHD_Result result = MHD_NO;
    if (request.handler_error)
        result = handle_error(request.handler_error, request.connection);
    else if (request.handler_result)
        result = send_result(request.connection, request.handler_result);
    else
        // A handler that gives nothing (after a failed check, say) is its fault, not the
        // client's: answer as for an error rather than close the connection unanswered.
        result = handle_error(std::make_exception_ptr(std::runtime_error("The pipeline gave no result")),
                              request.connection);
    forget(&request);
    return result;
}

MHD_Result ServerCore::handle_error(const std::exception_ptr& error, MHD_Connection* connection)
{
    std::fprintf(stderr, "Harrowick Internal Server Error: Unhandled Error: %s\n", message_of(error).c_str());
    return send_result(connection, std::make_shared<HttpStringResult>("Internal Server Error",
                                                                       StatusCode::INTERNAL_SERVER_ERROR));
}

MHD_Result ServerCore::send_result(MHD_Connection* connection, const std::shared_ptr<HttpResult>& result)
{
    const std::optional<uint64_t>& length = result->get_content_length();
    // The body begins before the response is queued, as libmicrohttpd reads it only then.
    auto output = std::make_shared<ServerOutput>();
    Task<void> sending = result->send_body(output);

    std::shared_ptr<ResponseContext> context;
    MHD_Response* response = whole_body_response(sending, *output, length);
    if (!response) {
        uint64_t size = length ? *length : MHD_SIZE_UNKNOWN;
        // libmicrohttpd allocates the whole block with each response: no more than the body.
        size_t block = length ? static_cast<size_t>(std::clamp<uint64_t>(*length, 1, response_block_size))
                              : response_block_size;
        context = ResponseContext::create(shared_from_this(), connection, result, output);
        auto* holder = new std::shared_ptr<ResponseContext>(context);
        response = MHD_create_response_from_callback(size, block, &content_reader, holder, &response_freed);
        if (!response) {
            delete holder;
            // A writer waiting for room fails rather than waits for ever.
            output->close();
            std::fprintf(stderr, "Harrowick Internal Error: Unable to queue response\n");
            return MHD_NO;
        }
        std::lock_guard guard(lock_);
        response_contexts_.add(context);
    }
    for (const auto& header : result->get_headers()->to_array()) {
        // libmicrohttpd writes the length itself and refuses the header; asking costs a search.
        if (g_ascii_strcasecmp(header->get_key().c_str(), MHD_HTTP_HEADER_CONTENT_LENGTH) == 0)
            continue;
        MHD_add_response_header(response, header->get_key().c_str(), header->get_value().c_str());
    }
    if (context)
        context->continue_response(std::move(sending));
    MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(result->get_status()), response);
    if (queued != MHD_YES)
        std::fprintf(stderr, "Harrowick Internal Error: Unable to queue response\n");
    MHD_destroy_response(response);
    return queued;
}

MHD_Response* ServerCore::whole_body_response(Task<void>& sending, ServerOutput& output,
                                              const std::optional<uint64_t>& length)
{
    if (!length || !sending.done())
        return nullptr;
    try {
        sending.result();
    } catch (...) {
        // The streaming path reports the error after the bytes written before it.
        return nullptr;
    }
    std::lock_guard guard(output.lock_);
    size_t total = 0;
    for (const auto& chunk : output.chunks_)
        total += chunk->bytes().size();
    if (total != *length)
        return nullptr;
    MHD_Response* response = nullptr;
    if (output.chunks_.size() == 1) {
        // The chunk itself, kept until libmicrohttpd lets the response go.
        auto* held = new std::shared_ptr<detail::ByteChunk>(output.chunks_.front());
        auto bytes = (*held)->bytes();
        response = MHD_create_response_from_buffer_with_free_callback_cls(
            bytes.size(), const_cast<uint8_t*>(bytes.data()), &release_chunk, held);
        if (!response)
            delete held;
    } else {
        void* joined = std::malloc(std::max<size_t>(total, 1));
        if (!joined)
            return nullptr;
        size_t offset = 0;
        for (const auto& chunk : output.chunks_) {
            std::memcpy(static_cast<uint8_t*>(joined) + offset, chunk->bytes().data(), chunk->bytes().size());
            offset += chunk->bytes().size();
        }
        response = MHD_create_response_from_buffer(total, joined, MHD_RESPMEM_MUST_FREE);
        if (!response)
            std::free(joined);
    }
    if (response)
        output.chunks_.clear();
    return response;
}

} // namespace Harrowick::detail
