// The baseline of the serving benchmark: libmicrohttpd alone, one internal polling thread,
// answering the same 13 bytes from one prepared response. It polls with epoll, as the
// framework does, or with select() when asked. Usage: serve-bare PORT [epoll|select]

#include <microhttpd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

MHD_Response* hello = nullptr;

MHD_Result answer(void*, MHD_Connection* connection, const char*, const char*, const char*, const char*,
                  size_t* upload_data_size, void** con_cls)
{
    // An answer queued in the first call closes the connection after it, so the first
    // call only marks the request: the baseline keeps its connections alive, as the
    // framework does.
    static int seen;
    if (!*con_cls) {
        *con_cls = &seen;
        return MHD_YES;
    }
    // Uploads are read and dropped; the answer goes once the request is complete.
    if (*upload_data_size != 0) {
        *upload_data_size = 0;
        return MHD_YES;
    }
    return MHD_queue_response(connection, MHD_HTTP_OK, hello);
}

} // namespace

int main(int argc, char** argv)
{
    static char text[] = "Hello, world!";
    hello = MHD_create_response_from_buffer(13, text, MHD_RESPMEM_PERSISTENT);
    MHD_add_response_header(hello, "Content-Type", "text/plain");
    const bool select = argc > 2 && std::strcmp(argv[2], "select") == 0;
    const unsigned flags = MHD_USE_ERROR_LOG | MHD_USE_INTERNAL_POLLING_THREAD | (select ? 0 : MHD_USE_EPOLL);
    MHD_Daemon* daemon = MHD_start_daemon(flags, static_cast<uint16_t>(argc > 1 ? std::atoi(argv[1]) : 8081),
                                          nullptr, nullptr, &answer, nullptr, MHD_OPTION_END);
    if (!daemon) {
        std::fprintf(stderr, "Error: the daemon did not start\n");
        return 1;
    }
    pause();
    MHD_stop_daemon(daemon);
    MHD_destroy_response(hello);
}
