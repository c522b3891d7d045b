// The work the framework does per request besides the network: building the request with
// its tables, and one pipeline run through the router to an endpoint answering 13 bytes,
// with the response body written into the response queue, among one or ten endpoints.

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

std::shared_ptr<Harrowick::TextCatalogue> wrk_headers()
{
    auto headers = Harrowick::new_header_catalogue();
    headers->add("Host", "127.0.0.1:8080");
    headers->add("User-Agent", "wrk");
    headers->add("Accept", "*/*");
    return headers;
}

// As the server builds a request without query arguments or cookies: the header values
// it keeps noted while the table is filled, no tables for the rest.
std::shared_ptr<Harrowick::HttpContext> make_context(const std::string& target = "/hello")
{
    Harrowick::detail::FrequentHeaders frequent;
    frequent.user_agent = "wrk";
    return std::make_shared<Harrowick::HttpContext>(std::make_shared<Harrowick::HttpRequest>(
        target, "GET", "HTTP/1.1", wrk_headers(), std::make_shared<Harrowick::ServerInput>(), nullptr, nullptr,
        "127.0.0.1", std::move(frequent)));
}

void BM_BuildRequest(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(make_context());
}
BENCHMARK(BM_BuildRequest);

// Over three tables given by the caller, whose header values it reads itself.
void BM_BuildRequestFromTables(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(std::make_shared<Harrowick::HttpContext>(std::make_shared<Harrowick::HttpRequest>(
            "/hello", "GET", "HTTP/1.1", wrk_headers(), std::make_shared<Harrowick::ServerInput>(),
            Harrowick::new_text_catalogue(), Harrowick::new_text_catalogue(), "127.0.0.1")));
}
BENCHMARK(BM_BuildRequestFromTables);

// The router, then `endpoints` endpoints registered before the one answering "/hello".
void BM_PipelineRun(benchmark::State& state)
{
    auto container = Wendrift::Container::create();
    container->register_scoped<Harrowick::EndpointRouter>()->as<Harrowick::PipelineComponent>();
    for (int64_t i = 1; i < state.range(0); ++i)
        container->register_scoped<Hello>()
            ->with_metadata<Harrowick::EndpointRoute>(
                std::make_shared<Harrowick::EndpointRoute>("/other/" + std::to_string(i) + "/{name}"))
            ->as<Harrowick::Endpoint>();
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
BENCHMARK(BM_PipelineRun)->Arg(1)->Arg(10);

} // namespace
