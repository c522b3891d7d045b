#pragma once
// The part of the server that libmicrohttpd calls back into: the daemon, the access
// handler, the request-completed and response-freed notifications, the content reader,
// and the sets of live request and response contexts.
//
// The sets are guarded by the core's lock, a leaf lock: nothing else is locked and no
// libmicrohttpd call is made while it is held.

#include <microhttpd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Harrowick/Core/Task.hpp"
#include "Harrowick/Forward.hpp"
#include "LiveContexts.hpp"

namespace Harrowick {
class Pipeline;
class ServerOutput;
}

namespace Harrowick::detail {

class RequestContext;
class ResponseContext;

class ServerCore : public std::enable_shared_from_this<ServerCore> {
public:
    ServerCore(uint16_t port, std::shared_ptr<Pipeline> pipeline);
    ~ServerCore();

    // `connection_timeout`: seconds without traffic after which a connection is closed.
    void start(const std::string& bind_address, size_t upload_limit, unsigned connection_timeout);
    void stop();
    bool is_stopping() const noexcept { return stopping_.load(); }
    uint16_t bound_port() const;

    size_t count_requests() const;
    size_t count_responses() const;
    void forget(RequestContext* context);
    void forget(ResponseContext* context);

    // The text of an error for the server's log lines.
    static std::string message_of(const std::exception_ptr& error);

private:
    static void* start_request(void* cls, const char* uri, MHD_Connection* connection);
    static MHD_Result access_handler(void* cls, MHD_Connection* connection, const char* url, const char* method,
                                     const char* version, const char* upload_data, size_t* upload_data_size,
                                     void** con_cls);
    static void request_completed(void* cls, MHD_Connection* connection, void** con_cls,
                                  MHD_RequestTerminationCode code);

    // The first access-handler call, once the head is read: MHD_YES to go on, also when
    // the request was refused with an answer that closes the connection after it.
    MHD_Result accept_head(RequestContext& request, const char* version);
    static unsigned connection_limit();

    void start_handler(RequestContext& request, const std::shared_ptr<RequestContext>& owner, const char* method,
                       const char* version);
    void take_outcome(Task<std::shared_ptr<HttpResult>>& run, const std::shared_ptr<RequestContext>& request);
    void pipeline_finished(const std::shared_ptr<RequestContext>& request, std::shared_ptr<HttpResult> result,
                           std::exception_ptr error);
    MHD_Result respond(RequestContext& request);
    MHD_Result handle_error(const std::exception_ptr& error, MHD_Connection* connection);
    MHD_Result send_result(MHD_Connection* connection, const std::shared_ptr<HttpResult>& result);
    // A response over the body `sending` wrote into `output`, when it finished without
    // waiting or failing and wrote exactly the announced length; otherwise null, and the
    // body goes through the content reader.
    static MHD_Response* whole_body_response(Task<void>& sending, ServerOutput& output,
                                             const std::optional<uint64_t>& length);

    const uint16_t port_;
    const std::shared_ptr<Pipeline> pipeline_;
    size_t upload_limit_ = 0;
    MHD_Daemon* daemon_ = nullptr;
    std::atomic<bool> stopping_{false};

    mutable std::mutex lock_;
    LiveContexts<RequestContext> request_contexts_;
    LiveContexts<ResponseContext> response_contexts_;
};

} // namespace Harrowick::detail
