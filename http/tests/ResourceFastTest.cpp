// In-memory resources: the entity tag, which variants are kept and in what order, the
// line for a skipped compressor, and the variant and status a request receives.

#include <Harrowick/Harrowick.hpp>

#include <glib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CompressionSupport.hpp"
#include "ErrorExpectations.hpp"
#include "HttpHarness.hpp"
#include "MainLoop.hpp"

using namespace Harrowick;
using namespace HarrowickTests;

namespace {

std::string sha256_tag(const std::vector<uint8_t>& bytes)
{
    gchar* digest = g_compute_checksum_for_data(G_CHECKSUM_SHA256, bytes.data(), bytes.size());
    std::string tag = "\"" + std::string(digest) + "\"";
    g_free(digest);
    return tag;
}

std::shared_ptr<HttpContext> context_with(const std::vector<std::pair<std::string, std::string>>& headers)
{
    auto table = new_header_catalogue();
    for (const auto& [name, value] : headers)
        table->add(name, value);
    return HttpContext::create(HttpRequest::create("/r", "GET", "HTTP/1.1", table, std::make_shared<ServerInput>(),
                                                   new_text_catalogue(), new_text_catalogue(), std::nullopt));
}

std::shared_ptr<RouteContext> route_context()
{
    return std::make_shared<RouteContext>(std::make_shared<EndpointRoute>("/r"), std::vector<std::string>{"r"});
}

std::vector<uint8_t> body_of(const std::shared_ptr<HttpResult>& result)
{
    auto output = std::make_shared<RecordingOutput>();
    await_result(result->send_body(output));
    return output->joined();
}

// Gives as many bytes as it is given.
class SameLength : public Compressor {
public:
    SameLength() : Compressor(default_max_buffer_size) {}
    std::string_view get_encoding_token() const noexcept override { return "same"; }
    std::vector<uint8_t> compress_bytes(std::span<const uint8_t> data, const std::optional<std::string>&) override
    {
        return std::vector<uint8_t>(data.size(), 0);
    }
    std::shared_ptr<HttpResult> compress_chunked(std::shared_ptr<HttpResult> inner) override { return inner; }
};

TEST(FastResource, TagsItsBodyWithItsSha256)
{
    EXPECT_EQ(FastResource::new_from_string("abc")->get_e_tag(),
              "\"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\"");
    auto body = text_bytes(5000);
    auto from_bytes = FastResource::new_from_byte_array(body);
    auto from_data = FastResource::new_from_data(Quorvale::DataStructures::ByteBuffer::new_from_byte_array(body));
    EXPECT_EQ(from_bytes->get_e_tag(), sha256_tag(body));
    EXPECT_EQ(from_data->get_e_tag(), from_bytes->get_e_tag());
    from_bytes->with_default_compressors();
    EXPECT_EQ(from_bytes->get_e_tag(), sha256_tag(body));

    gchar* path = nullptr;
    gint file = g_file_open_tmp("fast-resource-XXXXXX", &path, nullptr);
    ASSERT_TRUE(g_file_set_contents(path, reinterpret_cast<const char*>(body.data()), static_cast<gssize>(body.size()),
                                    nullptr));
    EXPECT_EQ(FastResource::create(path)->get_e_tag(), sha256_tag(body));
    close(file);
    unlink(path);
    try {
        FastResource::create(path);
        ADD_FAILURE() << "no error";
    } catch (const Quorvale::Error& error) {
        EXPECT_EQ(error.domain(), "g-file-error-quark");
        EXPECT_EQ(error.code(), G_FILE_ERROR_NOENT);
        EXPECT_EQ(error.message(), std::string("Failed to open file “") + path + "”: No such file or directory");
    }
    g_free(path);
}

TEST(FastResource, KeepsOnlyVariantsShorterThanTheBodyShortestFirst)
{
    auto body = text_bytes(30000);
    auto resource = FastResource::new_from_byte_array(body)->with_content_type("text/css")->with_default_compressors();
    auto encodings = resource->get_encodings();
    ASSERT_EQ(encodings.size(), 4u);
    EXPECT_EQ(encodings.back(), "identity");
    size_t previous = 0;
    for (const std::string& coding : encodings) {
        SCOPED_TRACE(coding);
        auto result = await_result(resource->handle_request(context_with({{"Accept-Encoding", coding}}), route_context()));
        auto sent = body_of(result);
        EXPECT_GE(sent.size(), previous);
        previous = sent.size();
        EXPECT_EQ(decode(coding, sent), body);
    }

    // A second gzip variant replaces the first.
    auto twice = FastResource::new_from_byte_array(body)
                     ->with_compressor(std::make_shared<GzipCompressor>(1))
                     ->with_compressor(std::make_shared<GzipCompressor>(9));
    EXPECT_EQ(twice->get_encodings(), (std::vector<std::string>{"gzip", "identity"}));
    auto gzip = await_result(twice->handle_request(context_with({{"Accept-Encoding", "gzip"}}), route_context()));
    EXPECT_EQ(body_of(gzip), GzipCompressor(9).compress_bytes(body, std::nullopt));

    // A compressor that fails changes nothing.
    QuorvaleTests::expect_error<IOError>([&] { twice->with_compressor(std::make_shared<GzipCompressor>(42)); },
                                         IOError::Code::FAILED, "ZLib Stream Error");
    EXPECT_EQ(twice->get_encodings(), (std::vector<std::string>{"gzip", "identity"}));
}

TEST(FastResource, SaysWhichCompressorsItSkipped)
{
    auto body = bytes_of("tiny");
    auto resource = FastResource::new_from_byte_array(body);
    testing::internal::CaptureStdout();
    resource->with_default_compressors()->with_compressor(std::make_shared<SameLength>());
    std::string expected;
    for (std::shared_ptr<Compressor> compressor : std::vector<std::shared_ptr<Compressor>>{
             std::make_shared<GzipCompressor>(9), std::make_shared<BrotliCompressor>(11),
             std::make_shared<ZstdCompressor>(19), std::make_shared<SameLength>()})
        expected += "Skipped compressor since encoded length (" +
                    std::to_string(compressor->compress_bytes(body, std::nullopt).size()) + ") > resource length (4)\n";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
    EXPECT_EQ(resource->get_encodings(), std::vector<std::string>{"identity"});

    auto result = await_result(resource->handle_request(context_with({{"Accept-Encoding", "br"}}), route_context()));
    EXPECT_EQ(result->get_headers()->try_get("Content-Encoding"), "identity");
    EXPECT_EQ(result->get_headers()->try_get("Vary"), std::nullopt);
    EXPECT_EQ(body_of(result), body);
}

TEST(FastResource, AnswersWithTheShortestAcceptedVariantOrNotModifiedOverASocket)
{
    const auto body = text_bytes(30000);
    auto resource = FastResource::new_from_byte_array(body)->with_content_type("text/css")->with_default_compressors();
    const auto encodings = resource->get_encodings();
    const std::string tag = resource->get_e_tag();
    TestApp app;
    app.app().use_compression();
    app.app().add_startup_endpoint<FastResource>(std::make_shared<EndpointRoute>("/styles/main.css"),
                                                 [resource](const std::shared_ptr<Wendrift::Scope>&) { return resource; });
    app.start();

    struct Row {
        std::vector<std::string> headers;
        std::string coding;
    };
    auto shorter = [&](const std::string& a, const std::string& b) {
        return std::find(encodings.begin(), encodings.end(), a) < std::find(encodings.begin(), encodings.end(), b) ? a
                                                                                                                      : b;
    };
    const std::vector<Row> rows{
        {{}, "identity"},
        {{"Accept-Encoding: gzip, deflate, br, zstd"}, encodings.front()},
        {{"Accept-Encoding: gzip"}, "gzip"},
        {{"Accept-Encoding: deflate"}, "identity"},
        {{"Accept-Encoding: gzip;q=0"}, "identity"},
        {{"Accept-Encoding: BR"}, "br"},
        {{"Accept-Encoding: zstd, gzip"}, shorter("zstd", "gzip")},
        {{"If-None-Match: W/" + tag, "Accept-Encoding: gzip"}, "gzip"},
        {{"If-None-Match: \"other\", " + tag}, "identity"},
        {{"If-None-Match: *"}, "identity"},
    };
    app.serve_while([&] {
        HttpClient client;
        for (const Row& row : rows) {
            SCOPED_TRACE(row.headers.empty() ? "(no headers)" : row.headers.front());
            Response response = client.fetch(app.url("/styles/main.css"), Request{"GET", "", row.headers});
            EXPECT_EQ(response.status, 200);
            EXPECT_EQ(response.headers["content-encoding"], row.coding);
            EXPECT_EQ(response.headers["etag"], tag);
            EXPECT_EQ(response.headers["vary"], "Accept-Encoding");
            EXPECT_EQ(response.headers["content-type"], "text/css");
            EXPECT_EQ(decode(row.coding, bytes_of(response.body)), body);
        }
        Response not_modified =
            client.fetch(app.url("/styles/main.css"), Request{"GET", "", {"If-None-Match: " + tag, "Accept-Encoding: br"}});
        EXPECT_EQ(not_modified.status, 304);
        EXPECT_EQ(not_modified.body, "");
        EXPECT_FALSE(not_modified.headers.contains("etag"));
        EXPECT_FALSE(not_modified.headers.contains("content-encoding"));
    });
}

} // namespace
