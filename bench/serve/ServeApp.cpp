// The framework's side of the serving benchmark: a web application with one endpoint
// answering 13 bytes and one streaming 1 MiB of unknown length. Usage: serve-app PORT

#include <Harrowick/Harrowick.hpp>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class Hello : public Harrowick::Endpoint {
public:
    QUORVALE_TYPE("Hello", Harrowick::Endpoint)
    Harrowick::Task<std::shared_ptr<Harrowick::HttpResult>>
    handle_request(std::shared_ptr<Harrowick::HttpContext>, std::shared_ptr<Harrowick::RouteContext>) override
    {
        // The body is the 13 bytes "Hello, world!", matching the bare baseline's answer.
        co_return std::make_shared<Harrowick::HttpStringResult>("Hello, world!", Harrowick::StatusCode::OK);
    }
};

class Stream : public Harrowick::Endpoint {
public:
    QUORVALE_TYPE("Stream", Harrowick::Endpoint)
    Harrowick::Task<std::shared_ptr<Harrowick::HttpResult>>
    handle_request(std::shared_ptr<Harrowick::HttpContext>, std::shared_ptr<Harrowick::RouteContext>) override
    {
        // Static, so the 1 MiB buffer is built once and outlives every stream over it: the memory
        // stream reads it in place and is given no function to free it.
        static const std::vector<uint8_t> mebibyte(1 << 20, 'm');
        GInputStream* stream = g_memory_input_stream_new_from_data(mebibyte.data(), mebibyte.size(), nullptr);
        // std::nullopt leaves the length unknown, which makes this a stream of unknown length.
        auto result = std::make_shared<Harrowick::HttpStreamResult>(stream, std::nullopt, Harrowick::StatusCode::OK);
        g_object_unref(stream);
        co_return result;
    }
};

} // namespace

int main(int argc, char** argv)
{
    try {
        // The port is the first argument read with atoi, or 8080 with none; text that is not a
        // number gives 0.
        auto app = std::make_shared<Harrowick::WebApplication>(argc > 1 ? std::atoi(argv[1]) : 8080);
        app->add_endpoint<Hello>(std::make_shared<Harrowick::EndpointRoute>("/hello"));
        app->add_endpoint<Stream>(std::make_shared<Harrowick::EndpointRoute>("/stream"));
        app->run();
    } catch (const std::exception& error) {
        // Any std::exception thrown while setting up or running is printed, and the exit status is
        // 1.
        std::fprintf(stderr, "Error: %s\n", error.what());
        return 1;
    }
}
