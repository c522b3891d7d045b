// JSON text through parsing, elements and generation.

#include <gtest/gtest.h>

#include <Quorvale/Json/Json.hpp>

#include <string>

using Quorvale::Json::JsonElement;

namespace {

// Pairs a text as written with the compact text that reading and writing it should give.
struct RoundTrip {
    const char* input;
    const char* compact;
};

TEST(RoundTripTest, TextsComeBackInCompactForm)
{
    // A double is written with 17 significant digits, so 0.1 comes back as 0.10000000000000001 and
    // 1e300 as 1.0000000000000001e+300. Escapes of non-ASCII characters come back as raw UTF-8
    // bytes.
    const RoundTrip cases[] = {
        {"{\"a\":[1,2]}", "{\"a\":[1,2]}"},
        {" { \"a\" : { \"b\" : [ true , false , null ] } } ", "{\"a\":{\"b\":[true,false,null]}}"},
        {"[[],{},[[]],[{}]]", "[[],{},[[]],[{}]]"},
        {"[]", "[]"},
        {"{}", "{}"},
        {"9223372036854775807", "9223372036854775807"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"[-1,0,-42]", "[-1,0,-42]"},
        {"0.1", "0.10000000000000001"},
        {"[0.5,-2.25,1e300]", "[0.5,-2.25,1.0000000000000001e+300]"},
        {"3.141592653589793", "3.1415926535897931"},
        {"\"\\u00e9\\ud83d\\ude00\"", "\"\xc3\xa9\xf0\x9f\x98\x80\""},
        {"\"tab\\tquote\\\"slash\\\\line\\n\"", "\"tab\\tquote\\\"slash\\\\line\\n\""},
        {"\"\"", "\"\""},
        {"null", "null"},
        {"true", "true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        auto element = JsonElement::from_string(c.input);
        EXPECT_EQ(element->stringify(false), c.compact);
        // The compact text is a fixed point.
        EXPECT_EQ(JsonElement::from_string(element->stringify(false))->stringify(false), c.compact);
    }
}

} // namespace
