// Each coding at its default level (gzip 7, brotli 9, zstd 14) on a 100 KB HTML page and a
// 1 MB text: one-shot compression of the whole body, and streaming through a compressing
// sink in 8 KiB writes, as a response body streamed from a file arrives. Then one-shot
// compression of rendered pages from 1 KB to 64 KiB, as the component compresses each
// response of known length. Bytes per second count the uncompressed input; "ratio" is
// compressed size over input size.

#include <benchmark/benchmark.h>

#include <Harrowick/Harrowick.hpp>

#include <array>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Core/ByteChunk.hpp"

namespace {

using namespace Harrowick;

// The vocabulary of the generated text; sentences draw from these 48 words alone, so the bodies
// repeat words as real prose does.
constexpr std::array<const char*, 48> words{
    "server", "render",  "component", "template", "request", "response", "stream",  "header", "route",   "page",
    "the",    "a",       "of",        "and",      "to",      "in",       "with",    "for",    "is",      "that",
    "widget", "layout",  "outlet",    "action",   "state",   "aurora",   "wave",    "light",  "northern", "sky",
    "quick",  "brown",   "fox",       "jumps",    "over",    "lazy",     "dog",     "under",  "bright",  "quiet",
    "fast",   "native",  "typed",     "errors",   "clear",   "nothing",  "lost",    "build"};

std::string sentence(std::mt19937& random)
{
    std::string text;
    // Six to seventeen words: random() % 12 yields 0 to 11, added to 6.
    size_t length = 6 + random() % 12;
    for (size_t i = 0; i < length; ++i) {
        if (i > 0)
            text += ' ';
        text += words[random() % words.size()];
    }
    // Each sentence ends with ". ", so sentences appended one after another read as running text.
    return text + ". ";
}

std::vector<uint8_t> html_page(size_t size)
{
    // Fixed seed: each call with the same size yields the same bytes, so every coding compresses
    // identical input.
    std::mt19937 random(7);
    std::string page = "<!DOCTYPE html>\n<html><head><title>Benchmark page</title>"
                       "<link rel=\"stylesheet\" href=\"/styles/main.css\"></head>\n<body>\n";
    // Sections are appended until the page reaches size, then resize cuts it to exactly size; the
    // page may therefore end partway through a tag.
    for (unsigned section = 0; page.size() < size; ++section) {
        page += "<section class=\"feature\" id=\"section-" + std::to_string(section) + "\">\n  <h2>" + sentence(random) +
                "</h2>\n  <ul class=\"items\">\n";
        for (int item = 0; item < 4; ++item)
            page += "    <li><a href=\"/features/" + std::to_string(random() % 1000) + "\" hx-get=\"/_velt/com/" +
                    std::to_string(random()) + "/Poll\">" + sentence(random) + "</a></li>\n";
        page += "  </ul>\n  <p>" + sentence(random) + sentence(random) + "</p>\n</section>\n";
    }
    page.resize(size);
    return {page.begin(), page.end()};
}

std::vector<uint8_t> text_file(size_t size)
{
    // A seed of its own, so the text does not repeat the page's word sequence.
    std::mt19937 random(11);
    std::string text;
    while (text.size() < size) {
        for (int i = 0; i < 5; ++i)
            text += sentence(random);
        text += "\n\n";
    }
    text.resize(size);
    return {text.begin(), text.end()};
}

const std::vector<uint8_t>& body(int which)
{
    // Both statics are built on the first call whichever body is asked for, so neither generation
    // is timed later; 0 selects the page, any other value the text.
    static const std::vector<uint8_t> page = html_page(100 * 1000);
    static const std::vector<uint8_t> text = text_file(1000 * 1000);
    return which == 0 ? page : text;
}

// 0 gzip, 1 brotli, any other value zstd.
std::shared_ptr<Compressor> compressor(int coding)
{
    switch (coding) {
    case 0:
        return std::make_shared<GzipCompressor>();
    case 1:
        return std::make_shared<BrotliCompressor>();
    default:
        return std::make_shared<ZstdCompressor>();
    }
}

// Same numbering as compressor; each sink writes its output to downstream, and brotli runs in its
// TEXT mode.
std::shared_ptr<CompressingAsyncOutput> sink(int coding, std::shared_ptr<AsyncOutput> downstream)
{
    switch (coding) {
    case 0:
        return std::make_shared<GzipCompressor::GzipAsyncOutput>(downstream, GzipCompressor::default_compression_level);
    case 1:
        return std::make_shared<BrotliCompressor::BrotliAsyncOutput>(downstream, BrotliCompressor::default_quality,
                                                                     BrotliCompressor::Mode::TEXT);
    default:
        return std::make_shared<ZstdCompressor::ZstdAsyncOutput>(downstream, ZstdCompressor::default_compression_level);
    }
}

// Counts what reaches it; every write completes at once, so no main loop is needed.
class CountingOutput : public AsyncOutput {
public:
    // The coroutine finishes without suspending, so result() on the returned task is available at
    // once.
    Task<void> write(std::shared_ptr<Quorvale::BinaryData> data) override
    {
        bytes += data->count();
        co_return;
    }
    size_t bytes = 0;
};

// For example, 100,000 input bytes compressed to 20,000 give a ratio of 0.2; output is whatever
// the last iteration produced.
void finish(benchmark::State& state, size_t input, size_t output)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input));
    state.counters["ratio"] = static_cast<double>(output) / static_cast<double>(input);
}

// One-shot compression of `input` by the coding of the state's first argument.
void one_shot(benchmark::State& state, const std::vector<uint8_t>& input, const std::optional<std::string>& content_type)
{
    // The encoder is made once, outside the timed loop, so only compress_bytes is measured.
    auto encoder = compressor(static_cast<int>(state.range(0)));
    size_t output = 0;
    for (auto _ : state) {
        auto compressed = encoder->compress_bytes(input, content_type);
        output = compressed.size();
        benchmark::DoNotOptimize(compressed.data());
    }
    finish(state, input.size(), output);
}

void BM_OneShot(benchmark::State& state)
{
    // The second argument picks the body; the first, read inside one_shot, picks the coding.
    one_shot(state, body(static_cast<int>(state.range(1))), std::string("text/html"));
}

void BM_Streaming(benchmark::State& state)
{
    const auto& input = body(static_cast<int>(state.range(1)));
    std::vector<std::shared_ptr<Quorvale::BinaryData>> blocks;
    // The body is cut into blocks before timing; with 8,192-byte blocks the 100,000-byte page
    // gives 13 blocks, the last of 1,696 bytes.
    for (size_t at = 0; at < input.size(); at += AsyncOutput::stream_block_size) {
        // std::min stops the last block at the end of the input instead of a full block past it.
        auto end = input.begin() + static_cast<std::ptrdiff_t>(std::min(input.size(), at + AsyncOutput::stream_block_size));
        blocks.push_back(std::make_shared<detail::ByteChunk>(
            std::vector<uint8_t>(input.begin() + static_cast<std::ptrdiff_t>(at), end)));
    }
    size_t output = 0;
    for (auto _ : state) {
        // A fresh counter and sink each iteration, so the byte count starts at zero and each
        // iteration pays for setting up the coding.
        auto counter = std::make_shared<CountingOutput>();
        auto compressing = sink(static_cast<int>(state.range(0)), counter);
        for (const auto& block : blocks) {
            auto written = compressing->write(block);
            // Each write's result is taken before the next write starts, keeping the blocks in
            // order.
            written.result();
        }
        auto finished = compressing->finish();
        finished.result();
        // The count is read only after finish has completed, so whatever finish writes is
        // included.
        output = counter->bytes;
    }
    finish(state, input.size(), output);
}

void codings_and_bodies(benchmark::internal::Benchmark* benchmark)
{
    // These names label the two arguments in the benchmark report.
    benchmark->ArgNames({"coding", "body"});
    // coding: 0 gzip, 1 brotli, 2 zstd; body: 0 the 100 KB page, 1 the 1 MB text.
    for (int coding = 0; coding < 3; ++coding)
        for (int which = 0; which < 2; ++which)
            benchmark->Args({coding, which});
    benchmark->Unit(benchmark::kMillisecond);
}

void BM_OneShotPage(benchmark::State& state)
{
    // The page is generated before one_shot's timed loop, at the size given by the second
    // argument.
    one_shot(state, html_page(static_cast<size_t>(state.range(1))), std::string("text/html; charset=UTF-8"));
}

void codings_and_pages(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"coding", "bytes"});
    // 65,520 bytes are the most that brotli's 16-bit window holds; 65,536 need 17 bits.
    for (int coding = 0; coding < 3; ++coding)
        for (int bytes : {1000, 4000, 7500, 16000, 32000, 65520, 65536})
            benchmark->Args({coding, bytes});
    // Microseconds, since these pages are far smaller than the bodies above.
    benchmark->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_OneShot)->Apply(codings_and_bodies);
BENCHMARK(BM_Streaming)->Apply(codings_and_bodies);
BENCHMARK(BM_OneShotPage)->Apply(codings_and_pages);

} // namespace
