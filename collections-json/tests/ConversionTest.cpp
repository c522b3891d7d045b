// JSON elements read as native values: what each kind of node converts to, the range of
// integer types, and the conversion errors.

#include "JsonTestSupport.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

using namespace QuorvaleJsonTests;
using Quorvale::ElementError;
using TimePoint = std::chrono::system_clock::time_point;

namespace {

using Quorvale::Json::JsonArray;
using Quorvale::Json::JsonElements;
using Quorvale::Json::JsonObject;

// An empty `expected` means the row must be refused both by assignable_to and by try_get_as.
template <class T> struct Row {
    const char* json;
    std::optional<T> expected; // nothing: refused
};

// Each row's text read as T: assignability and the value agree with the row.
template <class T> void check(std::initializer_list<Row<T>> rows)
{
    for (const auto& row : rows) {
        SCOPED_TRACE(row.json);
        JsonElementPtr element = parse(row.json);
        // Assignability and the value are both checked against one expectation, so the two queries
        // cannot disagree without the test failing.
        EXPECT_EQ(element->assignable_to<T>(), row.expected.has_value());
        EXPECT_EQ(element->try_get_as<T>(), row.expected);
    }
}

TEST(ConversionTest, NumbersGoToEveryIntegerTypeWhoseRangeHoldsThem)
{
    // Doubles truncate toward zero ("200.7" gives 200). A value just past the type's range on
    // either side, such as 256 or -1, is refused rather than wrapped.
    check<unsigned char>({{"0", 0}, {"255", 255}, {"200.7", 200}, {"256", {}}, {"-1", {}}});
    check<signed char>({{"-128", -128}, {"127", 127}, {"128", {}}, {"-129", {}}});
    // Plain char takes the number as a character code: 65 gives 'A'.
    check<char>({{"65", 'A'}, {"300", {}}});
    check<uint16_t>({{"65535", 65535}, {"65536", {}}, {"-1", {}}});
    check<int16_t>({{"-32768", -32768}, {"32768", {}}});
    check<uint32_t>({{"4294967295", 4294967295u}, {"4294967296", {}}, {"-1", {}}});
    check<int32_t>({{"-70000", -70000}, {"2147483647", 2147483647}, {"2147483648", {}}, {"-2147483649", {}}});
    // Both ends of the int64 range are exact. Fractions truncate toward zero in both directions
    // (2.9 gives 2, -2.9 gives -2). 1e19 is above the largest int64, about 9.22e18, so it is
    // refused.
    check<int64_t>({{"9223372036854775807", std::numeric_limits<int64_t>::max()},
                    {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
                    {"2.9", 2},
                    {"-2.9", -2},
                    {"1e19", {}},
                    {"-1e300", {}}});
    check<long long>({{"42", 42}});
    // The signed maximum still fits uint64, while -1 is refused instead of wrapping.
    check<uint64_t>({{"9223372036854775807", 9223372036854775807u}, {"-1", {}}, {"0", 0u}});
}

TEST(ConversionTest, NumbersGoToFloatingTypesAndText)
{
    // Integers widen to double, and -1e300 keeps its full magnitude.
    check<double>({{"42", 42.0}, {"0.5", 0.5}, {"-1e300", -1e300}});
    check<float>({{"1.5", 1.5f}, {"3", 3.0f}});
    // Numbers read as their text. The double 0.1 comes out with 17 significant digits,
    // "0.10000000000000001", which is enough to read back the same double. Booleans, arrays and
    // objects have no text form.
    check<std::string>({{"42", "42"}, {"-9223372036854775808", "-9223372036854775808"}, {"0.5", "0.5"},
                        {"0.1", "0.10000000000000001"}, {"1e300", "1.0000000000000001e+300"}, {"\"text\"", "text"},
                        {"\"\"", ""}, {"true", {}}, {"[]", {}}, {"{}", {}}});
}

TEST(ConversionTest, ValuesKeepToTheirOwnKind)
{
    // Values do not cross kinds: the number 1 is not a bool, the text "true" is not a bool, and
    // the text "5" is not a number.
    check<bool>({{"true", true}, {"false", false}, {"1", {}}, {"\"true\"", {}}});
    check<int32_t>({{"true", {}}, {"\"5\"", {}}, {"[5]", {}}, {"{}", {}}});
    check<double>({{"\"0.5\"", {}}, {"false", {}}});
}

TEST(ConversionTest, TextReadsAsAPointInTimeWhenItIsIso8601WithAZone)
{
    using namespace std::chrono;
    // 2024-01-02 03:04:05 UTC, the instant that the first two rows must both give.
    const TimePoint instant = sys_days{year{2024} / 1 / 2} + hours{3} + minutes{4} + seconds{5};
    // A zone offset is folded into the instant ("05:04:05+02:00" equals "03:04:05Z") and
    // microseconds are kept. A time before 1970 with a fraction lands half a second before the
    // epoch. A text with no zone, the year-9999 row and a number are refused.
    check<TimePoint>({{"\"2024-01-02T03:04:05Z\"", instant},
                      {"\"2024-01-02T05:04:05+02:00\"", instant},
                      {"\"2024-01-02T03:04:05.000006Z\"", instant + microseconds{6}},
                      {"\"1969-12-31T23:59:59.5Z\"", sys_days{year{1970} / 1 / 1} - milliseconds{500}},
                      {"\"tomorrow\"", {}},
                      {"\"2024-01-02T03:04:05\"", {}},
                      {"\"9999-01-01T00:00:00Z\"", {}},
                      {"5", {}}});
}

TEST(ConversionTest, TextReadsAsBinaryDataThroughBase64)
{
    // The base64 text "aGk=" decodes to the two bytes "hi".
    auto data = parse("\"aGk=\"")->as<std::shared_ptr<Quorvale::BinaryData>>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->to_raw_string(false), "hi");
    EXPECT_FALSE(parse("5")->assignable_to<std::shared_ptr<Quorvale::BinaryData>>());
}

// null is assignable to every type tried and reads as that type's empty value: "" for text, 0 for
// integers and a null pointer for wrappers.
TEST(ConversionTest, NullGivesNothingOfEveryType)
{
    auto element = parse("null");
    EXPECT_TRUE(element->is_null());
    EXPECT_FALSE(parse("0")->is_null());
    EXPECT_TRUE(element->assignable_to<bool>());
    EXPECT_TRUE(element->assignable_to<std::shared_ptr<JsonArray>>());
    EXPECT_TRUE(element->assignable_to<std::shared_ptr<Quorvale::Properties>>());
    EXPECT_EQ(element->as<std::string>(), "");
    EXPECT_EQ(element->as<int32_t>(), 0);
    EXPECT_EQ(element->as<std::shared_ptr<JsonArray>>(), nullptr);
    EXPECT_EQ(element->as<std::shared_ptr<JsonObject>>(), nullptr);
    // The node itself is the one exception: a copy of the null node.
    auto node = element->as<std::shared_ptr<JsonNode>>();
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(JSON_NODE_HOLDS_NULL(node.get()));
}

TEST(ConversionTest, EveryNodeGivesACopyOfItself)
{
    // Setting the copy to 7 must leave the element reading 42.
    auto element = parse("42");
    auto node = element->as<std::shared_ptr<JsonNode>>();
    json_node_set_int(node.get(), 7);
    EXPECT_EQ(element->as<int64_t>(), 42);
    // Both type_name and to_string report JsonNode, whatever the node holds.
    EXPECT_EQ(element->type_name(), "JsonNode");
    EXPECT_EQ(element->to_string(), "Element[JsonNode]");
    EXPECT_TRUE(parse("[1]")->is<std::shared_ptr<JsonNode>>());
}

TEST(ConversionTest, AnArrayGivesAJsonArraySharingItsStorage)
{
    // An array converts to the library's JsonArray, JsonElements and Elements, but not to
    // Properties or to json-glib's object type.
    auto element = parse("[1,2]");
    EXPECT_TRUE(element->assignable_to<std::shared_ptr<JsonArray>>());
    EXPECT_TRUE(element->assignable_to<std::shared_ptr<JsonElements>>());
    EXPECT_TRUE(element->assignable_to<std::shared_ptr<Quorvale::Elements>>());
    EXPECT_FALSE(element->assignable_to<std::shared_ptr<Quorvale::Properties>>());
    EXPECT_FALSE(element->assignable_to<std::shared_ptr<::JsonObject>>());

    auto array = element->as<std::shared_ptr<JsonArray>>();
    EXPECT_EQ(array->get_length(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<JsonArray>(element->as<std::shared_ptr<JsonElements>>()), nullptr);
    auto glib_array = element->as<std::shared_ptr<::JsonArray>>();
    // The json-glib array reached directly is the same pointer the wrapper holds, so the storage
    // is shared, not copied.
    EXPECT_EQ(glib_array.get(), array->get_json_glib_object());

    // As the collections library's elements: a live view over the same array.
    auto elements = element->as<std::shared_ptr<Quorvale::Elements>>();
    // An item added through one wrapper shows up in an Elements view taken before the add.
    array->add(parse("3"));
    EXPECT_EQ(elements->elements_as<int64_t>()->to_array(), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(parse("[1,2]")->as<std::shared_ptr<JsonArray>>()->count(), 2u);
}

TEST(ConversionTest, AnObjectGivesAJsonObjectSharingItsStorage)
{
    auto element = parse("{\"a\":1}");
    auto properties = element->as<std::shared_ptr<Quorvale::Properties>>();
    ASSERT_NE(std::dynamic_pointer_cast<JsonObject>(properties), nullptr);
    properties->set_native<int32_t>("b", 2);
    // The member set through Properties appears in the element's own text, so the object wrapper
    // edits the element's node in place.
    EXPECT_EQ(element->stringify(false), "{\"a\":1,\"b\":2}");
    EXPECT_EQ(element->as<std::shared_ptr<::JsonObject>>().get(),
              element->as<std::shared_ptr<JsonObject>>()->get_json_glib_object());
    EXPECT_FALSE(element->assignable_to<std::shared_ptr<JsonArray>>());
    EXPECT_FALSE(element->assignable_to<std::shared_ptr<Quorvale::Elements>>());
}

TEST(ConversionTest, AsFailsWithTheConversionErrorNamingBothTypes)
{
    // The messages name GType names, not C++ names: gboolean, guchar, guint64, gchararray,
    // GDateTime and QuorvaleJsonJsonArray.
    const struct {
        const char* json;
        std::function<void(const JsonElementPtr&)> read;
        const char* message;
    } rows[] = {
        {"42", [](const JsonElementPtr& e) { e->as<bool>(); }, "Could not convert from JsonNode to gboolean."},
        {"256", [](const JsonElementPtr& e) { e->as<unsigned char>(); }, "Could not convert from JsonNode to guchar."},
        {"-1", [](const JsonElementPtr& e) { e->as<uint64_t>(); }, "Could not convert from JsonNode to guint64."},
        {"true", [](const JsonElementPtr& e) { e->as<std::string>(); },
         "Could not convert from JsonNode to gchararray."},
        {"\"tomorrow\"", [](const JsonElementPtr& e) { e->as<TimePoint>(); },
         "Could not convert from JsonNode to GDateTime."},
        {"{}", [](const JsonElementPtr& e) { e->as<std::shared_ptr<JsonArray>>(); },
         "Could not convert from JsonNode to QuorvaleJsonJsonArray."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.json);
        auto element = parse(row.json);
        // Every row must fail in the element-error domain with INVALID_CONVERSION and exactly its
        // own message.
        expect_error([&] { row.read(element); }, "quorvale-element-error-quark",
                     static_cast<int>(ElementError::Code::INVALID_CONVERSION), row.message);
    }
}

} // namespace
