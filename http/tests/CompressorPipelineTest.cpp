// The compressors as pipeline components: which responses they pass on, compress in one
// piece or stream, as a table run through a pipeline, and a few of its rows over a real
// socket with the three compressors of the compression switch.

#include <Harrowick/Harrowick.hpp>
#include <Wendrift/Wendrift.hpp>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BrotliWindow.hpp"
#include "CompressionSupport.hpp"
#include "Core/ByteChunk.hpp"
#include "HttpHarness.hpp"
#include "MainLoop.hpp"
#include "ScriptedStream.hpp"

using namespace Harrowick;
using namespace HarrowickTests;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The response the rest of the pipeline gives, made anew for each run.
std::function<std::shared_ptr<HttpResult>()> respond;

// Responder is the last component in the pipeline. It builds the response by calling respond and
// keeps it in last, so the test can tell whether the compressor returned that very object.
class Responder : public PipelineComponent {
public:
    QUORVALE_TYPE("Responder", PipelineComponent)
    Task<std::shared_ptr<HttpResult>> process_request(std::shared_ptr<HttpContext>,
                                                      std::shared_ptr<PipelineContext>) override
    {
        last = respond();
        co_return last;
    }
    static inline std::shared_ptr<HttpResult> last;
};

// Builds a GET request for "/" over HTTP/1.1 that carries only the given headers.
std::shared_ptr<HttpContext> context_with(const Pairs& headers)
{
    auto table = new_header_catalogue();
    for (const auto& [name, value] : headers)
        table->add(name, value);
    return HttpContext::create(HttpRequest::create("/", "GET", "HTTP/1.1", table, std::make_shared<ServerInput>(),
                                                   new_text_catalogue(), new_text_catalogue(), std::nullopt));
}

std::vector<uint8_t> body_of(const std::shared_ptr<HttpResult>& result)
{
    auto output = std::make_shared<RecordingOutput>();
    await_result(result->send_body(output));
    return output->joined();
}

// Both helpers give status CREATED, so each test can check that the status survives compression.
std::shared_ptr<HttpResult> data_result(const std::vector<uint8_t>& body)
{
    return std::make_shared<HttpDataResult>(std::make_shared<detail::ByteChunk>(body), StatusCode::CREATED);
}

std::shared_ptr<HttpResult> stream_result(const std::vector<uint8_t>& body, std::optional<uint64_t> length)
{
    // memory_stream's reference is released once the result has been built around it.
    GInputStream* stream = memory_stream(body);
    auto result = std::make_shared<HttpStreamResult>(stream, length, StatusCode::CREATED);
    g_object_unref(stream);
    return result;
}

// UNCHANGED means the pipeline returns the inner result object itself. ONE_PIECE means the body is
// compressed whole and sent with a length. PLAIN_COPY means a new result carries the original
// bytes with no Content-Encoding or Vary, because the compressed form was not smaller. STREAMED
// means the body is compressed as it is sent, with no length.
enum class Outcome { UNCHANGED, ONE_PIECE, PLAIN_COPY, STREAMED };

// Bytes in memory, a stream of known length, a stream of unknown length.
enum class Kind { DATA, STREAM, UNKNOWN };

// This is the gzip compressor's one-piece limit in these tests; it is passed to its constructor
// below.
constexpr uint64_t limit = 1000;

TEST(CompressorDecision, PassesOnCompressesOrStreamsByTheResponseAndTheRequest)
{
    struct Row {
        std::string name;
        std::vector<uint8_t> body;
        Kind kind;
        std::optional<std::string> accept;
        HttpResultFlag flags{};
        Pairs headers;
        Outcome outcome;
    };
    const auto text = text_bytes(5000);
    const auto dont_compress = HttpResultFlag::DO_NOT_COMPRESS;
    const auto dont_chunk = HttpResultFlag::DO_NOT_CHUNK;
    // The rows show that 10 bytes are left as they are while 11 are tried, and that a known length
    // up to 1000 is compressed in one piece. Past 1000, a DO_NOT_CHUNK result is left as it is and
    // any other is streamed. An unknown length is always streamed, even with DO_NOT_CHUNK and even
    // when empty. Content-Encoding blocks compression in either case unless its value is identity.
    const std::vector<Row> rows{
        {"no Accept-Encoding", text, Kind::STREAM, std::nullopt, {}, {}, Outcome::UNCHANGED},
        {"another coding", text, Kind::STREAM, "br, zstd", {}, {}, Outcome::UNCHANGED},
        {"a substring only", text, Kind::STREAM, "gzipped", {}, {}, Outcome::UNCHANGED},
        {"refused with q=0", text, Kind::STREAM, "br, gzip;q=0", {}, {}, Outcome::UNCHANGED},
        {"capitals", text_bytes(limit), Kind::DATA, "GZIP", {}, {}, Outcome::ONE_PIECE},
        {"flagged do-not-compress", text, Kind::UNKNOWN, "gzip", dont_compress, {}, Outcome::UNCHANGED},
        {"already encoded", text, Kind::STREAM, "gzip", {}, {{"Content-Encoding", "br"}}, Outcome::UNCHANGED},
        {"already encoded, lower-case name", text, Kind::UNKNOWN, "gzip", {}, {{"content-encoding", "br"}},
         Outcome::UNCHANGED},
        {"identity encoding", text_bytes(600), Kind::STREAM, "gzip", {}, {{"content-encoding", "Identity"}},
         Outcome::ONE_PIECE},
        {"10 bytes", bytes_of("aaaaaaaaaa"), Kind::DATA, "gzip", {}, {}, Outcome::UNCHANGED},
        {"11 bytes that grow", bytes_of("aaaaaaaaaaa"), Kind::DATA, "gzip", dont_chunk, {}, Outcome::PLAIN_COPY},
        {"at the limit", text_bytes(limit), Kind::STREAM, "gzip", dont_chunk, {{"Vary", "Cookie"}},
         Outcome::ONE_PIECE},
        {"random, within the limit", random_bytes(600), Kind::STREAM, "gzip", {}, {}, Outcome::PLAIN_COPY},
        {"past the limit, do-not-chunk", text_bytes(limit + 1), Kind::DATA, "gzip", dont_chunk, {},
         Outcome::UNCHANGED},
        {"past the limit", text_bytes(limit + 1), Kind::STREAM, "gzip", {}, {{"Vary", "accept-encoding"}},
         Outcome::STREAMED},
        {"unknown length, do-not-chunk", text, Kind::UNKNOWN, "gzip", dont_chunk, {}, Outcome::STREAMED},
        {"unknown length and empty", {}, Kind::UNKNOWN, "x-gzip", {}, {}, Outcome::STREAMED},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto container = Wendrift::Container::create();
        container
            ->register_scoped<GzipCompressor>(
                [](const std::shared_ptr<Wendrift::Scope>&) { return std::make_shared<GzipCompressor>(7, limit); })
            ->as<PipelineComponent>();
        container->register_scoped<Responder>()->as<PipelineComponent>();
        // respond captures row by reference, which holds because the pipeline runs within this
        // same loop pass.
        respond = [&row] {
            auto result = row.kind == Kind::DATA     ? data_result(row.body)
                          : row.kind == Kind::STREAM ? stream_result(row.body, row.body.size())
                                                     : stream_result(row.body, std::nullopt);
            result->set_flags(row.flags);
            result->set_header("X-Kept", "yes");
            for (const auto& [name, value] : row.headers)
                result->set_header(name, value);
            return result;
        };
        Pairs request_headers;
        if (row.accept)
            request_headers.emplace_back("accept-ENCODING", *row.accept);
        auto pipeline = std::make_shared<Pipeline>(container);
        auto result = await_result(pipeline->run(context_with(request_headers)));
        const auto& inner = Responder::last;
        auto header = [&](const char* name) { return result->get_headers()->try_get(name); };

        // Pointer equality separates a result that was passed on from a new one.
        EXPECT_EQ(result == inner, row.outcome == Outcome::UNCHANGED);
        EXPECT_EQ(result->get_status(), StatusCode::CREATED);
        EXPECT_EQ(header("X-Kept"), "yes");
        bool compressed = row.outcome == Outcome::ONE_PIECE || row.outcome == Outcome::STREAMED;
        if (compressed) {
            EXPECT_EQ(header("Content-Encoding"), "gzip");
            // For the identity row the inner result had a lower-case content-encoding. This check
            // shows it was not kept beside the new Content-Encoding.
            EXPECT_EQ(header("content-encoding"), std::nullopt);
            // Vary gains Accept-Encoding and keeps what it listed.
            std::string vary = "Accept-Encoding";
            for (const auto& [name, value] : row.headers)
                if (name == "Vary")
                    vary = value == "Cookie" ? "Cookie, Accept-Encoding" : value;
            EXPECT_EQ(header("Vary"), vary);
        }
        switch (row.outcome) {
        case Outcome::UNCHANGED:
            break;
        case Outcome::ONE_PIECE: {
            auto body = body_of(result);
            EXPECT_EQ(result->get_content_length(), body.size());
            EXPECT_EQ(header("Content-Length"), std::to_string(body.size()));
            // The one-piece outcome applies only when compression made the body smaller.
            EXPECT_LT(body.size(), row.body.size());
            EXPECT_EQ(decode("gzip", body), row.body);
            break;
        }
        case Outcome::PLAIN_COPY:
            // The plain copy keeps the inner flags and length, and its bytes are the originals.
            EXPECT_EQ(result->get_flags(), row.flags);
            EXPECT_EQ(result->get_content_length(), row.body.size());
            EXPECT_EQ(header("Content-Encoding"), std::nullopt);
            EXPECT_EQ(header("Vary"), std::nullopt);
            EXPECT_EQ(body_of(result), row.body);
            break;
        case Outcome::STREAMED:
            EXPECT_EQ(result->get_content_length(), std::nullopt);
            EXPECT_EQ(header("Content-Length"), std::nullopt);
            EXPECT_EQ(decode("gzip", body_of(result)), row.body);
            break;
        }
    }
}

TEST(CompressorDecision, BrotliWindowFollowsABufferedBodyAndStaysWideForAStream)
{
    struct Row {
        std::string name;
        size_t size;
        Kind kind;
        int window_bits;
    };
    // A stream of known length 5000 gets 13 bits because 4096 - 16 < 5000 ≤ 8192 - 16. 1009 bytes
    // in memory need 11 bits, as in the one-shot test. A stream of unknown length keeps 22 bits.
    const std::vector<Row> rows{
        {"a page of known length", 5000, Kind::STREAM, 13},
        {"bytes in memory", 1009, Kind::DATA, 11},
        {"a page of unknown length", 5000, Kind::UNKNOWN, 22},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto container = Wendrift::Container::create();
        container->register_scoped<BrotliCompressor>()->as<PipelineComponent>();
        container->register_scoped<Responder>()->as<PipelineComponent>();
        auto body = text_bytes(row.size);
        respond = [&] {
            return row.kind == Kind::DATA ? data_result(body)
                                          : stream_result(body, row.kind == Kind::STREAM
                                                                    ? std::optional<uint64_t>(body.size())
                                                                    : std::nullopt);
        };
        auto pipeline = std::make_shared<Pipeline>(container);
        // The request accepts four codings, but only brotli is registered, so brotli must do the
        // encoding.
        auto result = await_result(pipeline->run(context_with({{"Accept-Encoding", "gzip, deflate, br, zstd"}})));
        EXPECT_EQ(result->get_headers()->try_get("Content-Encoding"), "br");
        auto compressed = body_of(result);
        EXPECT_EQ(brotli_window_bits(compressed), row.window_bits);
        EXPECT_EQ(decode("br", compressed), body);
    }
}

// Each row is a header name and whether copy_headers copies it past the skip list.
TEST(CompressorHeaders, CopySkipsNamesByTheirAsciiLettersAndKeepsTheRestAsSpelled)
{
    struct Row {
        std::string name;
        bool copied;
    };
    // Names that end inside a UTF-8 sequence are long enough to live on the heap, where
    // reading past their end is caught.
    const std::vector<Row> rows{
        {"CONTENT-LENGTH", false},
        {"content-Encoding", false},
        {"Content-Type", true},
        {"X-Header-Name-Ending-In-A-Broken-Sequence\xF4", true},
        {"X-Another-Header-Name-Ending-Early\xC3", true},
        {"Content-Length\xE2\x80", true},
        {"Content-Encoding-\xF0\x9F\x98", true},
    };
    auto source = data_result(bytes_of("body"));
    // The result's own headers are removed first, so only the rows are counted. Seven names minus
    // the two skipped leaves five.
    source->get_headers()->clear();
    for (const Row& row : rows)
        source->set_header(row.name, "value of " + row.name);
    auto dest = data_result({});
    dest->get_headers()->clear();
    Compressor::copy_headers(source, dest.get(), {"content-length", "content-encoding"});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(dest->get_headers()->try_get(row.name),
                  row.copied ? std::optional<std::string>("value of " + row.name) : std::nullopt);
    }
    EXPECT_EQ(dest->get_headers()->count(), 5);
}

// Answers by path: a compressible page of known length, a stream of unknown length, and
// a body of five bytes.
class Page : public Endpoint {
public:
    QUORVALE_TYPE("Page", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext>,
                                                     std::shared_ptr<RouteContext> route) override
    {
        const std::string& path = route->get_requested_path();
        std::shared_ptr<HttpResult> result = path == "/stream" ? stream_result(streamed(), std::nullopt)
                                             : path == "/tiny"  ? data_result(bytes_of("tiny!"))
                                                                : data_result(page());
        result->set_header("Content-Type", "text/html");
        co_return result;
    }
    // The bodies are static, so each request and the test's expected bytes refer to the same
    // contents.
    static const std::vector<uint8_t>& page()
    {
        static const auto bytes = text_bytes(20000);
        return bytes;
    }
    static const std::vector<uint8_t>& streamed()
    {
        static const auto bytes = text_bytes(300000);
        return bytes;
    }
};

// The app serves Page behind use_compression and is queried over a real socket with various
// Accept-Encoding values.
TEST(CompressionSwitch, TheInnermostAcceptedCodingEncodesOnceOverASocket)
{
    TestApp app;
    app.app().use_compression();
    app.app().add_endpoint<Page>(std::make_shared<EndpointRoute>("/**"));
    app.start();
    struct Row {
        std::string path;
        std::string accept;
        std::string coding;
    };
    // The rows show that br is chosen over zstd and gzip, and zstd over gzip, whatever their order
    // in the list. A coding with q=0.5 is still used. A five-byte body and a request without
    // Accept-Encoding come back as they are.
    const std::vector<Row> rows{
        {"/page", "", "identity"},
        {"/page", "gzip", "gzip"},
        {"/page", "gzip, zstd, br", "br"},
        {"/page", "gzip, ZSTD", "zstd"},
        {"/stream", "zstd;q=0.5, gzip;q=0", "zstd"},
        {"/stream", "br", "br"},
        {"/tiny", "br, gzip, zstd", "identity"},
    };
    app.serve_while([&] {
        HttpClient client;
        for (const Row& row : rows) {
            SCOPED_TRACE(row.path + " with " + row.accept);
            Request request;
            if (!row.accept.empty())
                request.headers.push_back("Accept-Encoding: " + row.accept);
            Response response = client.fetch(app.url(row.path), request);
            // Page answers with CREATED, so 201 also shows that the status survives compression
            // over the socket.
            EXPECT_EQ(response.status, 201);
            const auto& expected =
                row.path == "/stream" ? Page::streamed() : row.path == "/tiny" ? bytes_of("tiny!") : Page::page();
            // Decoding once with the expected coding must give the original bytes, which shows
            // that only one compressor encoded the body.
            EXPECT_EQ(decode(row.coding, bytes_of(response.body)), expected);
            if (row.coding == "identity") {
                EXPECT_FALSE(response.headers.contains("content-encoding"));
                EXPECT_FALSE(response.headers.contains("vary"));
            } else {
                EXPECT_EQ(response.headers["content-encoding"], row.coding);
                // A Vary of exactly "Accept-Encoding" shows that only one compressor added it.
                EXPECT_EQ(response.headers["vary"], "Accept-Encoding");
            }
            EXPECT_EQ(response.headers["content-type"], "text/html");
        }
    });
}

} // namespace
