/*
 * Checks the built-in script resource: its identifier, content type and path, that the embedded
 * bytes equal the vendored file by size and SHA-256 digest, and that the module serves it over
 * HTTP. The served script carries an ETag of the quoted digest in identity, gzip, brotli and zstd
 * codings. A matching If-None-Match gets 304, and paths that are close to the resource's path but
 * not equal to it get 404.
 */
#include <glib.h>

#include <fstream>
#include <iterator>

#include "CompressionSupport.hpp"
#include "HttpHarness.hpp"
#include "Support.hpp"

using namespace Velt;
using HarrowickTests::with_header;

namespace {

// Hex SHA-256 digest computed by GLib; the returned char* becomes a std::string before the
// unique_ptr hands the GLib string to g_free.
std::string sha256(std::string_view bytes)
{
    std::unique_ptr<gchar, decltype(&g_free)> digest(
        g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()), bytes.size()),
        g_free);
    return digest.get();
}

} // namespace

TEST(StaticResourceTest, IdentifiersNameTheResources)
{
    EXPECT_EQ(static_resource_from_identifier("htmx.js"), StaticResource::HTMX);
    // Lookup is exact: a missing extension, another letter case, trailing space, the full path
    // form and the empty string all name no resource.
    for (const char* other : {"htmx", "HTMX.JS", "htmx.js ", "/_velt/res/htmx.js", ""}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(static_resource_from_identifier(other));
    }
    EXPECT_EQ(get_identifier(StaticResource::HTMX), "htmx.js");
    EXPECT_EQ(get_content_type(StaticResource::HTMX), "text/javascript");
    EXPECT_EQ(get_path(StaticResource::HTMX), "/_velt/res/htmx.js");
}

TEST(StaticResourceTest, TheBuiltInScriptIsTheVendoredFile)
{
    std::ifstream file(VELT_HTMX_FILE, std::ios::binary);
    // Reads the whole file in binary mode so the comparison below is byte for byte.
    const std::string vendored{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const auto script = get_content(StaticResource::HTMX);
    EXPECT_EQ(script.size(), 51250u);
    EXPECT_EQ(sha256(script), "22283ef68cb7545914f0a88a1bdedc7256a703d1d580c1d255217d0a50d31313");
    EXPECT_TRUE(script == vendored);
}

TEST(StaticResourceTest, TheModuleServesTheScriptFromMemory)
{
    std::ifstream file(VELT_HTMX_FILE, std::ios::binary);
    const std::vector<uint8_t> vendored{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The expected ETag is the digest wrapped in double quotes; substr(1, 64) below strips them to
    // compare with the computed digest.
    const std::string tag = "\"22283ef68cb7545914f0a88a1bdedc7256a703d1d580c1d255217d0a50d31313\"";

    HarrowickTests::TestApp server;
    server.app().add_module<VeltModule>();
    server.start();
    // Requests run inside serve_while so the server's main context keeps being dispatched while
    // the client waits on each fetch.
    server.serve_while([&] {
        HarrowickTests::HttpClient client;
        const auto url = server.url("/_velt/res/htmx.js");
        auto plain = client.fetch(url);
        EXPECT_EQ(plain.status, 200);
        EXPECT_EQ(plain.body.size(), 51250u);
        EXPECT_EQ(sha256(plain.body), tag.substr(1, 64));
        EXPECT_EQ(plain.headers["content-type"], "text/javascript");
        // Without Accept-Encoding the body is sent uncompressed and labelled identity.
        EXPECT_EQ(plain.headers["content-encoding"], "identity");
        EXPECT_EQ(plain.headers["etag"], tag);

        // Each coding must come out shorter than the vendored file and decode back to it exactly,
        // while the ETag stays the same whatever the coding.
        for (const char* coding : {"gzip", "br", "zstd"}) {
            SCOPED_TRACE(coding);
            auto compressed = client.fetch(url, with_header(std::string("Accept-Encoding: ") + coding));
            EXPECT_EQ(compressed.status, 200);
            EXPECT_EQ(compressed.headers["content-encoding"], coding);
            EXPECT_EQ(compressed.headers["etag"], tag);
            EXPECT_LT(compressed.body.size(), vendored.size());
            EXPECT_EQ(HarrowickTests::decode(coding, HarrowickTests::bytes_of(compressed.body)), vendored);
        }

        // A matching If-None-Match yields 304 with an empty body.
        auto unchanged = client.fetch(url, with_header("If-None-Match: " + tag));
        EXPECT_EQ(unchanged.status, 304);
        EXPECT_EQ(unchanged.body, "");
        // Only the exact path is served: no extension, another name or the bare directory each
        // give 404.
        for (const char* other : {"/_velt/res/htmx", "/_velt/res/other.js", "/_velt/res/"}) {
            SCOPED_TRACE(other);
            EXPECT_EQ(client.fetch(server.url(other)).status, 404);
        }
    });
}
