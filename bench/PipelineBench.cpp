// The work the framework does per request besides the network: building the request with
// its tables, and one pipeline run through the router to an endpoint answering 13 bytes,
// with the response body written into the response queue.

#include <benchmark/benchmark.h>

#include <Harrowick/Harrowick.hpp>
#include <Wendrift/Wendrift.hpp>

namespace {

class Hello : public Harrowick::Endpoint {
public:
    QUORVALE_TYPE("Hello", Harrowick::Endpoint)
    Harrowick::Task<std::shared_ptr<Harrowick::HttpResult>>
    handle_request(std::shared_ptr<Harrowick::HttpContext>, std::shared_ptr<Harrowick::RouteContext>) override
    {
        co_return std::make_shared<Harrowick::HttpStringResult>("Hello, world!", Harrowick::StatusCode::OK);
    }
};

std::shared_ptr<Harrowick::HttpContext> make_context()
{
    auto headers = Harrowick::new_header_catalogue();
    headers->add("Host", "127.0.0.1:8080");
    headers->add("User-Agent", "wrk");
    headers->add("Accept", "*/*");
    return std::make_shared<Harrowick::HttpContext>(std::make_shared<Harrowick::HttpRequest>(
        "/hello", "GET", "HTTP/1.1", headers, std::make_shared<Harrowick::ServerInput>(),
        Harrowick::new_text_catalogue(), Harrowick::new_text_catalogue(), "127.0.0.1"));
}

void BM_BuildRequest(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(make_context());
}
BENCHMARK(BM_BuildRequest);

void BM_PipelineRun(benchmark::State& state)
{
    auto container = Wendrift::Container::create();
    container->register_scoped<Harrowick::EndpointRouter>()->as<Harrowick::PipelineComponent>();
    container->register_scoped<Hello>()
        ->with_metadata<Harrowick::EndpointRoute>(std::make_shared<Harrowick::EndpointRoute>("/hello"))
        ->as<Harrowick::Endpoint>();
    auto pipeline = std::make_shared<Harrowick::Pipeline>(container);
    auto context = make_context();
    for (auto _ : state) {
        auto run = pipeline->run(context);
        auto result = run.result();
        auto output = std::make_shared<Harrowick::ServerOutput>();
        auto sending = result->send_body(output);
        benchmark::DoNotOptimize(sending.done());
    }
}
BENCHMARK(BM_PipelineRun);

} // namespace
