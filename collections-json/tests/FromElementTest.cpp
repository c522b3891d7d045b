// Any element of the collections library turned into JSON.

#include "JsonTestSupport.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>

using namespace QuorvaleJsonTests;
using Quorvale::Element;
using Quorvale::ElementError;
using Quorvale::NativeElement;

namespace {

using Quorvale::Json::JsonObject;

// Wraps one value in a NativeElement of exactly T, so the row's type decides which conversion is
// exercised.
template <class T> std::shared_ptr<Element> native(T value) { return std::make_shared<NativeElement<T>>(std::move(value)); }

// An object of the system with no JSON form.
class FileHandle : public Quorvale::Object {
public:
    // A registered object type that the JSON conversion has no rule for, used to reach the refusal
    // path.
    QUORVALE_TYPE("TestFileHandle", Quorvale::Object)
};

TEST(FromElementTest, NativeValuesBecomeJsonValues)
{
    using namespace std::chrono;
    const auto instant = sys_days{year{2024} / 1 / 2} + hours{3} + minutes{4} + seconds{5};
    // The bytes 'h' and 'i' encode to base64 "aGk=", which the two binary rows expect.
    auto bytes = std::make_shared<Quorvale::DataStructures::ByteBuffer>(std::vector<uint8_t>{'h', 'i'});
    const struct {
        const char* name;
        std::shared_ptr<Element> element;
        const char* json;
    } rows[] = {
        {"guint32 above 16 bits", native<uint32_t>(70000), "70000"},
        {"gint32 below 16 bits", native<int32_t>(-70000), "-70000"},
        {"guchar", native<unsigned char>(200), "200"},
        {"gchar", native<signed char>(-5), "-5"},
        {"gushort", native<uint16_t>(60000), "60000"},
        {"gshort", native<int16_t>(-300), "-300"},
        {"gint64", native<int64_t>(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {"guint64 at the signed limit", native<uint64_t>(9223372036854775807u), "9223372036854775807"},
        {"gfloat", native<float>(1.5f), "1.5"},
        {"gdouble", native<double>(0.1), "0.10000000000000001"},
        {"gboolean", native<bool>(true), "true"},
        {"text", native<std::string>("a \"quoted\"\nline"), "\"a \\\"quoted\\\"\\nline\""},
        {"point in time", native<system_clock::time_point>(instant), "\"2024-01-02T03:04:05Z\""},
        {"point in time with microseconds", native<system_clock::time_point>(instant + microseconds{6}),
         "\"2024-01-02T03:04:05.000006Z\""},
        {"point in time before 1970", native<system_clock::time_point>(sys_days{year{1970} / 1 / 1} - milliseconds{500}),
         "\"1969-12-31T23:59:59.500000Z\""},
        {"binary data", native<std::shared_ptr<Quorvale::BinaryData>>(bytes), "\"aGk=\""},
        {"byte buffer", native(bytes), "\"aGk=\""},
        {"null element", std::make_shared<Quorvale::NullElement>(), "null"},
        {"null object", native<std::shared_ptr<Quorvale::Properties>>(nullptr), "null"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(text_of(row.element), row.json);
    }
}

TEST(FromElementTest, SequencesBecomeArraysAndPropertiesObjects)
{
    auto words = std::make_shared<Quorvale::DataStructures::Vector<std::string>>();
    words->add("a");
    words->add("b");
    // A vector of texts becomes a JSON array in the vector's order.
    EXPECT_EQ(text_of(native(words)), "[\"a\",\"b\"]");

    auto inner = std::make_shared<Quorvale::DataStructures::PropertyDictionary>();
    inner->set_native<std::shared_ptr<Quorvale::DataStructures::Vector<std::string>>>("words", words);
    auto outer = std::make_shared<Quorvale::DataStructures::PropertyDictionary>();
    outer->set_native<std::shared_ptr<Quorvale::Properties>>("inner", inner);
    outer->set("nothing", std::make_shared<Quorvale::NullElement>());
    // Nested Properties become a nested object, the vector inside it an array, and a NullElement
    // member a null member.
    auto element = JsonElement::from_properties(outer);
    EXPECT_EQ(element->as<std::shared_ptr<JsonObject>>()->get_object("inner")->get_array("words")->get_length(), 2u);
    EXPECT_TRUE(element->as<std::shared_ptr<JsonObject>>()->get("nothing")->is_null());

    EXPECT_EQ(JsonElement::from_elements(words->to_elements())->stringify(false), "[\"a\",\"b\"]");
}

TEST(FromElementTest, AJsonElementKeepsItsOwnNode)
{
    // Numbers stay numbers and objects stay objects, however deep.
    EXPECT_EQ(text_of(parse("7")), "7");
    // Round-tripping keeps each number's kind: 1 stays an integer and 2.5 stays a double at any
    // depth.
    EXPECT_EQ(text_of(parse("{\"a\":[1,{\"b\":2.5}]}")), "{\"a\":[1,{\"b\":2.5}]}");
    auto object = parse("{\"x\":1,\"y\":2}")->as<std::shared_ptr<JsonObject>>();
    EXPECT_EQ(JsonElement::from_properties(object)->stringify(false), "{\"x\":1,\"y\":2}");

    // A JsonElement passed to from_element gives an element that reads the same value.
    auto copy = JsonElement::from_element(parse("7"));
    EXPECT_EQ(copy->as<int64_t>(), 7);
}

TEST(FromElementTest, ValuesWithoutAJsonFormAreRefused)
{
    const struct {
        const char* name;
        std::function<void()> convert;
        const char* message;
    } rows[] = {
        {"an object of no JSON kind",
         [] { JsonElement::from_element(native(std::make_shared<FileHandle>())); },
         "No way to convert element QuorvaleNativeElement containing type TestFileHandle to a type suitable for a "
         "JsonElement."},
        {"an unsigned 64-bit value above the signed limit",
         [] { JsonElement::from_element(native<uint64_t>(std::numeric_limits<uint64_t>::max())); },
         "The value 18446744073709551615 of type guint64 is above the largest JSON integer, 9223372036854775807."},
        {"the same value inside properties",
         [] {
             auto properties = std::make_shared<Quorvale::DataStructures::PropertyDictionary>();
             // 2^63 is one past the largest int64, the smallest uint64 that is refused; the third
             // row shows a member of properties is refused the same way.
             properties->set_native<uint64_t>("big", 9223372036854775808u);
             JsonElement::from_properties(properties);
         },
         "The value 9223372036854775808 of type guint64 is above the largest JSON integer, 9223372036854775807."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        expect_error(row.convert, "quorvale-element-error-quark",
                     static_cast<int>(ElementError::Code::INVALID_CONVERSION), row.message);
    }
}

TEST(FromElementTest, MissingArgumentsAreRefusedWithACritical)
{
    // Each null argument yields nullptr plus one critical log line naming the method and its
    // argument, in call order.
    QuorvaleTests::LogCapture log(Quorvale::Json::log_domain);
    EXPECT_EQ(JsonElement::from_element(nullptr), nullptr);
    EXPECT_EQ(JsonElement::from_properties(nullptr), nullptr);
    EXPECT_EQ(JsonElement::from_node(nullptr), nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Quorvale::Json::JsonElement::from_element: assertion 'element != NULL' failed",
                             "Quorvale::Json::JsonElement::from_properties: assertion 'properties != NULL' failed",
                             "Quorvale::Json::JsonElement::from_node: assertion 'node != NULL' failed",
                         }));
}

} // namespace
