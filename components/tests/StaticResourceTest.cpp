#include <glib.h>

#include <fstream>
#include <iterator>

#include "Support.hpp"

using namespace Velt;

namespace {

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
    const std::string vendored{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const auto script = get_content(StaticResource::HTMX);
    EXPECT_EQ(script.size(), 51250u);
    EXPECT_EQ(sha256(script), "22283ef68cb7545914f0a88a1bdedc7256a703d1d580c1d255217d0a50d31313");
    EXPECT_TRUE(script == vendored);
}
