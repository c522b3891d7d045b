// Parsing a 1 MiB multipart body with three files and two fields: straight from memory,
// and read block by block from a request body as a handler does. Refusing bodies of too
// many fields: 32 MiB of "a&a&…", and as many empty multipart fields as fit in 32 MiB.

#include <benchmark/benchmark.h>

#include <Harrowick/Harrowick.hpp>

#include <random>
#include <string>

namespace {

const std::string boundary = "----HarrowickBenchBoundary7MA4YWxkTrZu0gW";

// Three files of about a third of a mebibyte of random bytes each, and two fields.
std::string make_body()
{
    std::mt19937 random(42);
    std::string body;
    auto part = [&](const std::string& disposition, const std::string& content) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; " + disposition + "\r\n\r\n" + content + "\r\n";
    };
    part("name=\"title\"", "A benchmark");
    for (int file = 0; file < 3; ++file) {
        std::string content(349000, '\0');
        for (char& byte : content)
            byte = static_cast<char>(random());
        part("name=\"file" + std::to_string(file) + "\"; filename=\"f" + std::to_string(file) +
                 ".bin\"\r\nContent-Type: application/octet-stream",
             content);
    }
    part("name=\"comment\"", "done");
    body += "--" + boundary + "--\r\n";
    return body;
}

const std::string& body()
{
    static const std::string text = make_body();
    return text;
}

std::span<const uint8_t> bytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

void BM_ParseMultipartBytes(benchmark::State& state)
{
    for (auto _ : state) {
        auto form = Harrowick::FormDataParser::parse_multipart_bytes(bytes(body()), boundary);
        benchmark::DoNotOptimize(form);
        if (form->file_count() != 3 || form->field_count() != 2)
            state.SkipWithError("wrong parse");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body().size()));
}
BENCHMARK(BM_ParseMultipartBytes);

// The body arrives in 16 KiB blocks, as the server queues an upload; nothing waits, since
// the upload is complete before the parse starts.
void BM_ParseMultipartFromRequestBody(benchmark::State& state)
{
    const std::string content_type = "multipart/form-data; boundary=" + boundary;
    for (auto _ : state) {
        state.PauseTiming();
        auto input = std::make_shared<Harrowick::ServerInput>();
        for (size_t at = 0; at < body().size(); at += 16384)
            input->write(bytes(std::string_view(body()).substr(at, 16384)));
        input->complete();
        state.ResumeTiming();
        auto task = Harrowick::FormDataParser::parse(input, content_type);
        auto form = task.result();
        benchmark::DoNotOptimize(form);
        if (form->file_count() != 3)
            state.SkipWithError("wrong parse");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body().size()));
}
BENCHMARK(BM_ParseMultipartFromRequestBody);

// Runs `parse` on a body the field limit refuses.
template <class Parse> void refuse(benchmark::State& state, const std::string& body, Parse&& parse)
{
    for (auto _ : state) {
        try {
            parse(bytes(body));
            state.SkipWithError("the body was taken");
            break;
        } catch (const Harrowick::IOError& error) {
            benchmark::DoNotOptimize(error.code());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

void BM_RefuseManyUrlEncodedFields(benchmark::State& state)
{
    std::string body;
    for (size_t i = 0; i < 16 * 1024 * 1024; ++i)
        body += "a&";
    refuse(state, body, [](std::span<const uint8_t> form) { Harrowick::FormDataParser::parse_urlencoded_bytes(form); });
}
BENCHMARK(BM_RefuseManyUrlEncodedFields)->Unit(benchmark::kMillisecond);

void BM_RefuseManyMultipartParts(benchmark::State& state)
{
    const std::string part = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n\r\n";
    std::string body;
    while (body.size() + part.size() <= 32 * 1024 * 1024)
        body += part;
    refuse(state, body,
           [](std::span<const uint8_t> form) { Harrowick::FormDataParser::parse_multipart_bytes(form, boundary); });
}
BENCHMARK(BM_RefuseManyMultipartParts)->Unit(benchmark::kMillisecond);

} // namespace
