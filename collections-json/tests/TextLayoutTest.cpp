// The text the library writes: json-glib's layout, compact and indented, except where
// json-glib's text is not JSON.

#include "JsonTestSupport.hpp"

#include <cmath>

using namespace QuorvaleJsonTests;

namespace {

using Text = std::unique_ptr<char, decltype(&g_free)>;

std::string json_glib_text(const JsonElementPtr& element, bool pretty)
{
    // Takes the json-glib node behind the element, so both writers start from the same value.
    auto node = element->as<std::shared_ptr<JsonNode>>();
    // json_to_string returns a buffer that must be freed with g_free. The temporary Text keeps it
    // alive until the string has been copied out.
    return Text(json_to_string(node.get(), pretty), &g_free).get();
}

// Every control character but the zero byte, DEL, and the characters JSON escapes.
std::string escaped_characters()
{
    std::string text = "\"";
    for (int c = 1; c < 0x1f; ++c) {
        char escape[7];
        std::snprintf(escape, sizeof escape, "\\u%04x", c);
        text += escape;
    }
    return text + "\\u007f \\\" \\\\ / \\u00e9 \\u2028 \\ud83d\\ude00\"";
}

TEST(TextLayoutTest, TextIsJsonGlibsCompactAndIndented)
{
    // The documents include the integer extremes, the smallest positive double, the largest finite
    // double, and 1000 nested arrays.
    const std::vector<std::string> documents = {
        "null", "true", "false", "0", "-7", "9223372036854775807", "-9223372036854775808", "1.5", "-0.0", "0.1",
        "1e16", "123456789.125", "1e-7", "5e-324", "1.7976931348623157e308", "\"\"", "\"text\"",
        escaped_characters(), "[]", "{}", "[[]]", "[{}]", "[[[{}]]]", "{\"a\":{}}", "{\"a\":{\"b\":{}}}",
        "{\"a\":[]}", "[[1],[]]", "[{},{\"x\":{}}]", "[null,true,false,1.5,-2,\"s\"]",
        "{\"a\":{\"b\":[1,{\"c\":null}]},\"d\":[[\"e\"],{\"f\":2}],\"g\":\"\\n\"}",
        "{\"\\u0001\\\"\\\\\":1,\"\\u00e9\":[{}]}", std::string(1000, '[') + std::string(1000, ']'),
    };
    for (const auto& document : documents) {
        SCOPED_TRACE(document.substr(0, 60));
        auto element = parse(document);
        for (bool pretty : {false, true}) {
            SCOPED_TRACE(pretty ? "indented" : "compact");
            // For every document, both layouts must match json-glib's output byte for byte.
            EXPECT_EQ(element->stringify(pretty), json_glib_text(element, pretty));
        }
    }
}

TEST(TextLayoutTest, WhereJsonGlibsTextIsNotJsonTheLibraryWritesJson)
{
    const struct {
        const char* name;
        JsonElementPtr element;
        // json-glib's text, which its own parser refuses or which control characters break.
        const char* json_glib;
        const char* json;
    } rows[] = {
        {"a double in exponent form", parse("1e17"), "1e+17.0", "1e+17"},
        {"a negative double in exponent form", parse("[-2e20]"), "[-2e+20.0]", "[-2e+20]"},
        {"unit separator", parse("\"\\u001f\""), "\"\x1f\"", "\"\\u001f\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Asserts json-glib's non-JSON text as well, so the row shows what the library writes
        // instead of it.
        EXPECT_EQ(json_glib_text(row.element, false), row.json_glib);
        EXPECT_EQ(row.element->stringify(false), row.json);
        // Reading the library's text back must give the same text.
        EXPECT_EQ(parse(row.json)->stringify(false), row.json);
    }
}

} // namespace
