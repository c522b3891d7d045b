// Parsing and generating a 10 MB JSON document and reading and writing 100,000 JSON
// Lines, through the JSON library and through json-glib alone doing the same work in the
// same run.

#include <benchmark/benchmark.h>

#include <Quorvale/Json/Json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Quorvale::Json::JsonElement;
using Quorvale::Json::JsonElementPtr;
using Quorvale::Json::JsonlInputStream;
using Quorvale::Json::JsonlOutputStream;

template <class T> using Holder = Quorvale::Json::detail::GObjectHolder<T>;

// 10 MiB, 10,485,760 bytes.
constexpr size_t document_bytes = 10 * 1024 * 1024;
constexpr int line_count = 100'000;

// One record of both workloads: integers, a double, text with an escape, a nested array
// and object.
std::string record(int i)
{
    return "{\"id\":" + std::to_string(i) + ",\"score\":" + std::to_string(i % 997) + ".125,\"name\":\"item " +
           std::to_string(i) + " \\u00e9\",\"active\":" + (i % 2 ? "true" : "false") + ",\"tags\":[\"a\",\"b\"," +
           std::to_string(i % 7) + "],\"position\":{\"x\":" + std::to_string(i % 100) + ",\"y\":-" +
           std::to_string(i % 50) + ".5}}";
}

const std::string& document()
{
    static const std::string text = [] {
        std::string result = "[";
        // Records are added until the size reaches document_bytes, so the document ends up at most
        // one record plus the closing bracket past 10 MiB.
        for (int i = 0; result.size() < document_bytes; ++i) {
            if (i > 0)
                result += ',';
            result += record(i);
        }
        return result + "]";
    }();
    return text;
}

const std::string& lines()
{
    static const std::string text = [] {
        std::string result;
        for (int i = 0; i < line_count; ++i)
            result += record(i) + "\n";
        return result;
    }();
    return text;
}

Holder<GInputStream> memory_input(const std::string& data)
{
    // No destroy function is given, so the stream reads the string's bytes in place; the static
    // strings passed here outlive every stream.
    return Holder<GInputStream>(g_memory_input_stream_new_from_data(data.data(), static_cast<gssize>(data.size()), nullptr));
}

// Builds the document and parses it once untimed, so that the first benchmark does not
// pay for the document and for growing the heap that the others find grown.
void warm_up()
{
    // The static flag makes the warm-up parse happen once per process, in whichever benchmark runs
    // first.
    static const bool warm = [] {
        JsonElement::from_string(document());
        return true;
    }();
    benchmark::DoNotOptimize(warm);
}

void BM_ParseDocument_Library(benchmark::State& state)
{
    warm_up();
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonElement::from_string(document()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_ParseDocument_Library)->Unit(benchmark::kMillisecond);

void BM_ParseDocument_JsonGlib(benchmark::State& state)
{
    warm_up();
    for (auto _ : state) {
        Holder<JsonParser> parser(json_parser_new());
        json_parser_load_from_data(parser.get(), document().data(), static_cast<gssize>(document().size()), nullptr);
        // json_parser_steal_root hands the root to NodeHolder, so it outlives the parser.
        Quorvale::Json::detail::NodeHolder root(json_parser_steal_root(parser.get()));
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_ParseDocument_JsonGlib)->Unit(benchmark::kMillisecond);

void BM_StringifyDocument_Library(benchmark::State& state)
{
    // Parsed once before the loop, so only stringify is timed.
    auto element = JsonElement::from_string(document());
    for (auto _ : state)
        benchmark::DoNotOptimize(element->stringify(false));
    // Throughput counts the source document's size for both stringify benchmarks.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_StringifyDocument_Library)->Unit(benchmark::kMillisecond);

void BM_StringifyDocument_JsonGlib(benchmark::State& state)
{
    Quorvale::Json::detail::NodeHolder root(json_from_string(document().c_str(), nullptr));
    for (auto _ : state) {
        // json_to_string with FALSE writes unindented output; the unique_ptr frees the string with
        // g_free.
        std::unique_ptr<char, decltype(&g_free)> text(json_to_string(root.get(), FALSE), &g_free);
        benchmark::DoNotOptimize(text.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_StringifyDocument_JsonGlib)->Unit(benchmark::kMillisecond);

void BM_ReadLines_Library(benchmark::State& state)
{
    // Forces lines() to be built before timing starts.
    benchmark::DoNotOptimize(lines().size());
    for (auto _ : state) {
        auto input = memory_input(lines());
        auto stream = JsonlInputStream::create(input.get());
        int64_t count = 0;
        stream->iterate([&](const JsonElementPtr& element) {
            benchmark::DoNotOptimize(element.get());
            ++count;
        });
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * line_count);
}
BENCHMARK(BM_ReadLines_Library)->Unit(benchmark::kMillisecond);

void BM_ReadLines_JsonGlib(benchmark::State& state)
{
    for (auto _ : state) {
        auto input = memory_input(lines());
        // One parser is reused for every line, while the Library side reads through its own
        // stream.
        Holder<GDataInputStream> data(g_data_input_stream_new(input.get()));
        Holder<JsonParser> parser(json_parser_new());
        int64_t count = 0;
        gsize length = 0;
        // read_line returns nullptr at the end of the stream; length excludes the newline.
        while (char* line = g_data_input_stream_read_line(data.get(), &length, nullptr, nullptr)) {
            json_parser_load_from_data(parser.get(), line, static_cast<gssize>(length), nullptr);
            Quorvale::Json::detail::NodeHolder root(json_parser_steal_root(parser.get()));
            benchmark::DoNotOptimize(root.get());
            g_free(line);
            ++count;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * line_count);
}
BENCHMARK(BM_ReadLines_JsonGlib)->Unit(benchmark::kMillisecond);

const std::vector<JsonElementPtr>& line_elements()
{
    // The elements are parsed once and shared by every run of the Library writer.
    static const std::vector<JsonElementPtr> elements = [] {
        std::vector<JsonElementPtr> result;
        for (int i = 0; i < line_count; ++i)
            result.push_back(JsonElement::from_string(record(i)));
        return result;
    }();
    return elements;
}

void BM_WriteLines_Library(benchmark::State& state)
{
    const auto& elements = line_elements();
    for (auto _ : state) {
        // A resizable memory stream grows to hold all lines, so no file I/O is timed.
        Holder<GOutputStream> output(g_memory_output_stream_new_resizable());
        auto stream = JsonlOutputStream::create(output.get());
        for (const auto& element : elements)
            stream->write(element);
        stream->close();
    }
    state.SetItemsProcessed(state.iterations() * line_count);
}
BENCHMARK(BM_WriteLines_Library)->Unit(benchmark::kMillisecond);

void BM_WriteLines_JsonGlib(benchmark::State& state)
{
    // The nodes are parsed outside the timed loop, as the Library side's elements are.
    std::vector<Quorvale::Json::detail::NodeHolder> nodes;
    for (int i = 0; i < line_count; ++i)
        nodes.emplace_back(json_from_string(record(i).c_str(), nullptr));
    for (auto _ : state) {
        Holder<GOutputStream> output(g_memory_output_stream_new_resizable());
        Holder<GDataOutputStream> data(g_data_output_stream_new(output.get()));
        for (const auto& node : nodes) {
            std::unique_ptr<char, decltype(&g_free)> text(json_to_string(node.get(), FALSE), &g_free);
            g_data_output_stream_put_string(data.get(), text.get(), nullptr, nullptr);
            g_data_output_stream_put_string(data.get(), "\n", nullptr, nullptr);
        }
        // Closing the data stream ends each iteration's write, matching stream->close() on the
        // Library side.
        g_output_stream_close(G_OUTPUT_STREAM(data.get()), nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * line_count);
}
BENCHMARK(BM_WriteLines_JsonGlib)->Unit(benchmark::kMillisecond);

} // namespace
