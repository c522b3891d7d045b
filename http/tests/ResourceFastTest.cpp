// In-memory resources: the entity tag, which variants are kept and in what order, the
// line for a skipped compressor, and the variant and status a request receives.

#include <Harrowick/Harrowick.hpp>

#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CompressionSupport.hpp"
#include "ErrorExpectations.hpp"
#include "HttpHarness.hpp"
#include "MainLoop.hpp"
#include "Endpoints/EntityTags.hpp"

using namespace Harrowick;
using namespace HarrowickTests;

namespace {

// Hashes the bytes with GLib's SHA-256 and wraps the hex digest in double quotes, the strong
// entity tag form. GLib allocates the digest, so it is freed once copied.
std::string sha256_tag(const std::vector<uint8_t>& bytes)
{
    gchar* digest = g_compute_checksum_for_data(G_CHECKSUM_SHA256, bytes.data(), bytes.size());
    std::string tag = "\"" + std::string(digest) + "\"";
    g_free(digest);
    return tag;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Builds a GET context for "/r" with the given headers, so handle_request can be called directly
// without a running server.
std::shared_ptr<HttpContext> context_with(const Pairs& headers)
{
    auto table = new_header_catalogue();
    for (const auto& [name, value] : headers)
        table->add(name, value);
    return HttpContext::create(HttpRequest::create("/r", "GET", "HTTP/1.1", table, std::make_shared<ServerInput>(),
                                                   new_text_catalogue(), new_text_catalogue(), std::nullopt));
}

std::shared_ptr<RouteContext> route_context()
{
    // Pairs the route "/r" with its one segment, as a router would hand them to the resource.
    return std::make_shared<RouteContext>(std::make_shared<EndpointRoute>("/r"), std::vector<std::string>{"r"});
}

std::vector<uint8_t> body_of(const std::shared_ptr<HttpResult>& result)
{
    // Sends the whole body into a recording output, waits for it, and returns the recorded pieces
    // joined.
    auto output = std::make_shared<RecordingOutput>();
    await_result(result->send_body(output));
    return output->joined();
}

std::string upper_case(std::string text)
{
    // Upper-cases ASCII letters only, to make a tag that differs from the real one just in case.
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return g_ascii_toupper(c); });
    return text;
}

// The status line and the header lines of a raw response, names in lower case.
struct Head {
    // The whole status line, e.g. "HTTP/1.1 304 Not Modified".
    std::string status;
    std::vector<std::pair<std::string, std::string>> headers;

    // Returns every value under that lower-case name in order. A header sent twice shows as two
    // entries, and a missing one as none.
    std::vector<std::string> values(const std::string& name) const
    {
        std::vector<std::string> found;
        for (const auto& [key, value] : headers)
            if (key == name)
                found.push_back(value);
        return found;
    }
};

Head head_of(const std::string& response)
{
    Head head;
    std::string_view rest(response);
    // Everything from the first blank line on is cut off. With no blank line, find gives npos and
    // the whole text is kept.
    rest = rest.substr(0, rest.find("\r\n\r\n"));
    size_t end = rest.find("\r\n");
    head.status = std::string(rest.substr(0, end));
    // Each pass takes the next CRLF-separated line and splits it at its first colon. It lowercases
    // the name and strips leading spaces from the value; a line with no colon becomes a name with
    // an empty value. For "ETag: \"x\"" this gives ("etag", "\"x\"").
    while (end != std::string_view::npos) {
        rest = rest.substr(end + 2);
        end = rest.find("\r\n");
        std::string line(rest.substr(0, end));
        size_t colon = line.find(':');
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), [](char c) { return g_ascii_tolower(c); });
        std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        head.headers.emplace_back(name, value);
    }
    return head;
}

// Gives as many bytes as it is given.
class SameLength : public Compressor {
public:
    SameLength() : Compressor(default_max_buffer_size) {}
    std::string_view get_encoding_token() const noexcept override { return "same"; }
    std::vector<uint8_t> compress_bytes(std::span<const uint8_t> data, const std::optional<std::string>&) override
    {
        // The bytes are all zero; only the length matters to whether the resource keeps the
        // variant.
        return std::vector<uint8_t>(data.size(), 0);
    }
    // Chunked output passes through untouched.
    std::shared_ptr<HttpResult> compress_chunked(std::shared_ptr<HttpResult> inner) override { return inner; }
};

TEST(FastResource, TagsItsBodyWithItsSha256)
{
    // A string body is tagged with the same quoted hex digest form that sha256_tag gives.
    EXPECT_EQ(FastResource::new_from_string("abc")->get_e_tag(),
              "\"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\"");
    auto body = text_bytes(5000);
    auto from_bytes = FastResource::new_from_byte_array(body);
    // The same bytes give the same tag whether built from a vector, from a byte buffer or from a
    // file.
    auto from_data = FastResource::new_from_data(Quorvale::DataStructures::ByteBuffer::new_from_byte_array(body));
    EXPECT_EQ(from_bytes->get_e_tag(), sha256_tag(body));
    EXPECT_EQ(from_data->get_e_tag(), from_bytes->get_e_tag());
    // Adding compressed variants leaves the tag alone: it names the body, not any one encoding.
    from_bytes->with_default_compressors();
    EXPECT_EQ(from_bytes->get_e_tag(), sha256_tag(body));

    gchar* path = nullptr;
    // The body is written to a temporary file so that create(path) reads it back. The descriptor
    // is closed and the file removed only afterwards.
    gint file = g_file_open_tmp("fast-resource-XXXXXX", &path, nullptr);
    ASSERT_TRUE(g_file_set_contents(path, reinterpret_cast<const char*>(body.data()), static_cast<gssize>(body.size()),
                                    nullptr));
    EXPECT_EQ(FastResource::create(path)->get_e_tag(), sha256_tag(body));
    close(file);
    unlink(path);
    // Once the file is gone, create throws with GLib's file-error domain and code, and a message
    // quoting the path.
    try {
        FastResource::create(path);
        ADD_FAILURE() << "no error";
    } catch (const Quorvale::Error& error) {
        EXPECT_EQ(error.domain(), "g-file-error-quark");
        EXPECT_EQ(error.code(), G_FILE_ERROR_NOENT);
        EXPECT_EQ(error.message(), std::string("Failed to open file “") + path + "”: No such file or directory");
    }
    // Freed last, since the error message above still uses the path.
    g_free(path);
}

TEST(FastResource, KeepsOnlyVariantsShorterThanTheBodyShortestFirst)
{
    // With 30000 bytes of text every default compressor comes out shorter, so all three variants
    // are kept, plus identity, which is listed last.
    auto body = text_bytes(30000);
    auto resource = FastResource::new_from_byte_array(body)->with_content_type("text/css")->with_default_compressors();
    auto encodings = resource->get_encodings();
    ASSERT_EQ(encodings.size(), 4u);
    EXPECT_EQ(encodings.back(), "identity");
    size_t previous = 0;
    // Each encoding is asked for alone. Since the sent sizes never shrink along the list, the list
    // runs shortest first, and every variant must decode back to the body.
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
    // The level 9 gzip replaced the level 1 one: one gzip entry remains, and its bytes are the
    // level 9 output.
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
    // Four bytes of text, too short for any compressor to shrink.
    auto body = bytes_of("tiny");
    auto resource = FastResource::new_from_byte_array(body);
    testing::internal::CaptureStdout();
    resource->with_default_compressors()->with_compressor(std::make_shared<SameLength>());
    std::string expected;
    // One line is expected per compressor, in the order they were added, each with that
    // compressor's own output length for the body. SameLength gives exactly 4, equal to the body,
    // and is still skipped, so a variant is kept only when strictly shorter.
    for (std::shared_ptr<Compressor> compressor : std::vector<std::shared_ptr<Compressor>>{
             std::make_shared<GzipCompressor>(9), std::make_shared<BrotliCompressor>(11),
             std::make_shared<ZstdCompressor>(19), std::make_shared<SameLength>()})
        expected += "Skipped compressor since encoded length (" +
                    std::to_string(compressor->compress_bytes(body, std::nullopt).size()) + ") > resource length (4)\n";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
    EXPECT_EQ(resource->get_encodings(), std::vector<std::string>{"identity"});

    auto result = await_result(resource->handle_request(context_with({{"Accept-Encoding", "br"}}), route_context()));
    // With identity as the only variant, a request for br still gets identity. No Vary is sent,
    // since the answer cannot vary.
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
    // Compression is switched on for the app, and the same resource object is handed out for the
    // route.
    app.app().use_compression();
    app.app().add_startup_endpoint<FastResource>(std::make_shared<EndpointRoute>("/styles/main.css"),
                                                 [resource](const std::shared_ptr<Wendrift::Scope>&) { return resource; });
    app.start();

    struct Row {
        std::vector<std::string> headers;
        std::string coding;
    };
    // Returns whichever of the two codings comes earlier in the encodings list, which is the
    // shorter one because the list is shortest first.
    auto shorter = [&](const std::string& a, const std::string& b) {
        return std::find(encodings.begin(), encodings.end(), a) < std::find(encodings.begin(), encodings.end(), b) ? a
                                                                                                                      : b;
    };
    // Per the rows, no Accept-Encoding or only unoffered codings gives identity, and q=0 refuses
    // gzip. Coding names match in any case, and among accepted codings the shortest wins whatever
    // the client's order. A tag that does not name the body gets a full 200, whether it is weak
    // and different, unquoted, upper-cased or missing its closing quote.
    const std::vector<Row> rows{
        {{}, "identity"},
        {{"Accept-Encoding: gzip, deflate, br, zstd"}, encodings.front()},
        {{"Accept-Encoding: gzip"}, "gzip"},
        {{"Accept-Encoding: deflate"}, "identity"},
        {{"Accept-Encoding: gzip;q=0"}, "identity"},
        {{"Accept-Encoding: BR"}, "br"},
        {{"Accept-Encoding: zstd, gzip"}, shorter("zstd", "gzip")},
        // Entity tags that do not name this body.
        {{"If-None-Match: W/\"other\"", "Accept-Encoding: gzip"}, "gzip"},
        {{"If-None-Match: \"other\", \"more\""}, "identity"},
        {{"If-None-Match: " + tag.substr(1, tag.size() - 2)}, "identity"},
        {{"If-None-Match: " + upper_case(tag)}, "identity"},
        {{"If-None-Match: " + tag.substr(0, tag.size() - 1)}, "identity"},
    };
    app.serve_while([&] {
        HttpClient client;
        for (const Row& row : rows) {
            SCOPED_TRACE(row.headers.empty() ? "(no headers)" : row.headers.front());
            // Each row is a fresh GET carrying only its own header lines.
            Response response = client.fetch(app.url("/styles/main.css"), Request{"GET", "", row.headers});
            EXPECT_EQ(response.status, 200);
            EXPECT_EQ(response.headers["content-encoding"], row.coding);
            // Every variant carries the same tag and the same Vary, whichever coding was chosen.
            EXPECT_EQ(response.headers["etag"], tag);
            EXPECT_EQ(response.headers["vary"], "Accept-Encoding");
            EXPECT_EQ(response.headers["content-type"], "text/css");
            EXPECT_EQ(decode(row.coding, bytes_of(response.body)), body);
        }
        // A matching strong tag gives 304 with no body even though br was accepted. The answer
        // keeps the tag and names no content encoding.
        Response not_modified =
            client.fetch(app.url("/styles/main.css"), Request{"GET", "", {"If-None-Match: " + tag, "Accept-Encoding: br"}});
        EXPECT_EQ(not_modified.status, 304);
        EXPECT_EQ(not_modified.body, "");
        EXPECT_EQ(not_modified.headers["etag"], tag);
        EXPECT_FALSE(not_modified.headers.contains("content-encoding"));
    });
}

TEST(FastResource, IfNoneMatchComparesEntityTagsWeakly)
{
    const std::string tag = "\"5a1f\"";
    struct Row {
        std::string field;
        bool names;
    };
    const std::vector<Row> rows{
        {tag, true},
        {"W/" + tag, true},
        {"*", true},
        {" *  ", true},
        {"\"other\", " + tag, true},
        {"\"other\",W/" + tag + " , \"more\"", true},
        {",, " + tag + ",", true},
        {"\"a,b\", " + tag, true},
        {"\"a," + tag.substr(1), false}, // the comma is inside the first tag
        {"x" + tag + ", W/" + tag, true},  // a malformed member is passed over
        {"", false},
        {"\"other\"", false},
        {"W/\"other\", \"5A1F\"", false},
        {"5a1f", false},
        {"w/" + tag, false},
        {"W/ " + tag, false},
        {tag + "x", false},
        {"\"5a1f", false},
        {"**", false},
        {"W/*", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        EXPECT_EQ(detail::none_match_names(row.field, tag), row.names);
    }
}

// A 304 carries what a cache needs to keep using its copy (the entity tag and the Vary of
// the full answer) and the full answer's length, sends no body, and the connection goes on.
TEST(FastResource, NotModifiedKeepsTheTagAndVaryOverASocket)
{
    const auto body = text_bytes(23898);
    auto resource = FastResource::new_from_byte_array(body)->with_content_type("text/css")->with_default_compressors();
    // A four-byte body that no compressor shrinks, so it has one variant and its answers carry no
    // Vary.
    auto single = FastResource::new_from_string("tiny");
    const std::string tag = resource->get_e_tag();
    // Runs the resource directly with that Accept-Encoding and returns the body length a 200 would
    // carry, which the 304 must report.
    auto full_length = [&](const std::string& accept) {
        auto context = context_with(accept.empty() ? Pairs{} : Pairs{{"Accept-Encoding", accept}});
        return std::to_string(body_of(await_result(resource->handle_request(context, route_context()))).size());
    };
    const std::string identity_length = full_length("");
    const std::string br_length = full_length("br");
    TestApp app;
    app.app().use_compression();
    app.app().add_startup_endpoint<FastResource>(std::make_shared<EndpointRoute>("/styles/main.css"),
                                                 [resource](const std::shared_ptr<Wendrift::Scope>&) { return resource; });
    app.app().add_startup_endpoint<FastResource>(std::make_shared<EndpointRoute>("/tiny"),
                                                 [single](const std::shared_ptr<Wendrift::Scope>&) { return single; });
    app.start();

    struct Row {
        std::string name;
        std::string target;
        std::vector<std::string> lines;
        std::string tag;
        std::string vary;
        std::string length; // of the full answer
    };
    // The "second line" row checks that a tag on a later If-None-Match line still counts. The weak
    // and star rows ask for br, so their length is that of the br variant.
    const std::vector<Row> rows{
        {"the tag", "/styles/main.css", {"If-None-Match: " + tag}, tag, "Accept-Encoding", identity_length},
        {"weak", "/styles/main.css", {"If-None-Match: W/" + tag, "Accept-Encoding: br"}, tag, "Accept-Encoding",
         br_length},
        {"in a list", "/styles/main.css", {"If-None-Match: \"other\", " + tag}, tag, "Accept-Encoding",
         identity_length},
        {"star", "/styles/main.css", {"If-None-Match: *", "Accept-Encoding: br"}, tag, "Accept-Encoding", br_length},
        {"second line", "/styles/main.css", {"If-None-Match: \"other\"", "If-None-Match: W/" + tag}, tag,
         "Accept-Encoding", identity_length},
        {"one variant", "/tiny", {"If-None-Match: " + single->get_e_tag()}, single->get_e_tag(), "", "4"},
    };
    app.serve_while([&] {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            // A new connection per row, so each 304 is the first answer on it.
            RawClient client(app.port());
            std::string request = "GET " + row.target + " HTTP/1.1\r\nHost: test\r\n";
            for (const std::string& line : row.lines)
                request += line + "\r\n";
            ASSERT_TRUE(client.send(request + "\r\n"));
            // Only the head is awaited, since a 304 sends no body.
            std::string received = client.receive_until("\r\n\r\n");
            Head head = head_of(received);
            EXPECT_EQ(head.status, "HTTP/1.1 304 Not Modified");
            EXPECT_EQ(head.values("etag"), std::vector<std::string>{row.tag});
            EXPECT_EQ(head.values("vary"), row.vary.empty() ? std::vector<std::string>{}
                                                            : std::vector<std::string>{row.vary});
            EXPECT_EQ(head.values("content-length"), std::vector<std::string>{row.length});
            EXPECT_TRUE(head.values("content-encoding").empty());
            EXPECT_TRUE(head.values("transfer-encoding").empty());
            // Nothing follows the head: the next answer on the connection starts at once.
            ASSERT_TRUE(client.send("GET " + row.target + " HTTP/1.1\r\nHost: test\r\nConnection: close\r\n\r\n"));
            // Whatever arrived past the head is joined with the rest of the stream. Any body bytes
            // sent with the 304 would come before the 200 status line.
            std::string rest = received.substr(received.find("\r\n\r\n") + 4) + client.receive_all();
            EXPECT_EQ(rest.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << rest;
        }
    });
    EXPECT_TRUE(app.settles());
}

} // namespace
