// Typed views over sequences of JSON elements, and the type-keeping operators.

#include "JsonTestSupport.hpp"
#include "MappingModel.hpp"

using namespace QuorvaleJsonTests;

namespace {

using Quorvale::Json::JsonArray;
using Quorvale::Json::JsonElements;
using Quorvale::Json::JsonObject;

// Parses the text and views the result as a JsonArray. The tests below only pass array texts.
std::shared_ptr<JsonArray> array_of(const std::string& json) { return parse(json)->as<std::shared_ptr<JsonArray>>(); }

// A plain sequence of JSON elements: no JsonElements of its own.
std::shared_ptr<Quorvale::Enumerable<JsonElementPtr>> plain(const std::vector<std::string>& texts)
{
    // The Vector holds JSON elements but is no JsonElements itself, so the promotion test starts
    // from a general enumerable.
    auto vector = std::make_shared<Quorvale::DataStructures::Vector<JsonElementPtr>>();
    for (const auto& text : texts)
        vector->add(parse(text));
    return vector;
}

TEST(JsonElementsTest, ValueViewsReadEachItem)
{
    EXPECT_EQ(array_of("[true,false]")->as_bools()->to_array(), (std::vector<bool>{true, false}));
    EXPECT_EQ(array_of("[\"a\",\"\\u00e9\"]")->as_strings()->to_array(),
              (std::vector<std::string>{"a", "\xc3\xa9"}));
    // Items of another kind read as json-glib reads them.
    EXPECT_EQ(array_of("[1,0,null,\"x\"]")->as_bools()->to_array(), (std::vector<bool>{true, false, false, false}));
    // Items that are not strings read as empty strings, whether they are numbers, null or arrays.
    EXPECT_EQ(array_of("[1,null,[]]")->as_strings()->to_array(), (std::vector<std::string>{"", "", ""}));
}

TEST(JsonElementsTest, NumberViewsFoldTheItems)
{
    // 1+2+3 gives 6.
    EXPECT_EQ(array_of("[1,2,3]")->as_integers()->sum(), 6);
    // 0.5 and 1.5 are exact in binary, so the double sum 2.0 can be compared with EXPECT_EQ.
    EXPECT_EQ(array_of("[0.5,1.5]")->as_doubles()->sum(), 2.0);
    // Both int64 extremes parse as integers, and max picks 9223372036854775807 without overflow.
    EXPECT_EQ(array_of("[9223372036854775807,-9223372036854775808,7]")->as_integers()->max(), 9223372036854775807);
    // (2.5+4)/2 gives 3.25, again exact in binary.
    EXPECT_EQ(array_of("[2.5,4]")->as_doubles()->average(), 3.25);
    // A where on an array gives JSON elements, whose views work directly.
    auto large = array_of("[1,5,2,7]")->where([](const JsonElementPtr& item) { return item->as<int64_t>() > 2; });
    // The where keeps 5 and 7, the items above 2, so the sum is 12.
    EXPECT_EQ(large->as_integers()->sum(), 12);
    // A where on the integer view takes int64 values. Of 5 and 7, only 7 is above 5.
    EXPECT_EQ(large->as_integers()->where([](int64_t value) { return value > 5; })->sum(), 7);
}

TEST(JsonElementsTest, ViewsAreLazyAndReadTheirSourceAfresh)
{
    auto array = array_of("[\"a\"]");
    // The view is taken before "b" is added, yet it sees "b". It reads the array afresh on each
    // traversal rather than copying it.
    auto strings = array->as_strings();
    array->add(parse("\"b\""));
    EXPECT_EQ(strings->to_array(), (std::vector<std::string>{"a", "b"}));
    // A second to_array gives the same result, so traversing the view consumes nothing.
    EXPECT_EQ(strings->to_array(), (std::vector<std::string>{"a", "b"}));
}

TEST(JsonElementsTest, ContainerViewsShareTheItemsContainers)
{
    auto source = parse("[{\"a\":1},{\"a\":2}]");
    // The objects handed out by as_objects share storage with the source array, so setting "b" on
    // each shows in the source's text.
    source->as<std::shared_ptr<JsonArray>>()->as_objects()->iterate(
        [](const std::shared_ptr<JsonObject>& object) { object->set("b", parse("true")); });
    EXPECT_EQ(source->stringify(false), "[{\"a\":1,\"b\":true},{\"a\":2,\"b\":true}]");

    auto nested = parse("[[1],[]]");
    nested->as<std::shared_ptr<JsonArray>>()->as_arrays()->iterate(
        [](const std::shared_ptr<JsonArray>& array) { array->add(parse("0")); });
    // The empty inner array also receives the 0, so as_arrays hands out every item, empty or not.
    EXPECT_EQ(nested->stringify(false), "[[1,0],[0]]");
}

TEST(JsonElementsTest, ContainerViewsRefuseItemsOfAnotherKind)
{
    // The kind check runs as to_array traverses the view, and the error names the offending item
    // by its JSON text.
    expect_error([] { array_of("[[1],5]")->as_arrays()->to_array(); }, "quorvale-element-error-quark", 0,
                 "The item 5 is not a JSON array.");
    expect_error([] { array_of("[{},\"x\"]")->as_objects()->to_array(); }, "quorvale-element-error-quark", 0,
                 "The item \"x\" is not a JSON object.");
    // null is refused as an object too. It does not count as an empty object.
    expect_error([] { array_of("[null]")->as_objects()->to_array(); }, "quorvale-element-error-quark", 0,
                 "The item null is not a JSON object.");
    // An item with no JSON text is named by its type instead.
    expect_error([] { array_of("[1e400]")->as_arrays()->to_array(); }, "quorvale-element-error-quark", 0,
                 "The item of type gdouble is not a JSON array.");
}

TEST(JsonElementsTest, ElementsAsConvertsWhatConverts)
{
    auto array = array_of("[1,\"x\",2,300]");
    // elements_as drops items that do not convert. "x" is dropped for int64, and 300 is dropped
    // too for unsigned char, which tops out at 255.
    EXPECT_EQ(array->elements_as<int64_t>()->to_array(), (std::vector<int64_t>{1, 2, 300}));
    EXPECT_EQ(array->elements_as<unsigned char>()->to_array(), (std::vector<unsigned char>{1, 2}));
    // When every item converts, assert_elements_as gives them all in order.
    EXPECT_EQ(array_of("[1,2]")->assert_elements_as<int32_t>()->to_array(), (std::vector<int32_t>{1, 2}));
}

TEST(JsonElementsTest, APlainSequenceOfJsonElementsPromotesToTheView)
{
    auto sequence = plain({"1", "\"a\"", "true"});
    auto view = sequence->promote_to<JsonElements>();
    ASSERT_NE(view, nullptr);
    // The promoted result is not a JsonArray: it is a view over the sequence, not a copy of it.
    EXPECT_EQ(std::dynamic_pointer_cast<JsonArray>(view), nullptr);
    EXPECT_EQ(texts(view), (std::vector<std::string>{"1", "\"a\"", "true"}));
    // The view's operators keep to views; to_json_array copies.
    std::shared_ptr<JsonElements> tail = view->skip(1);
    // skip(1) drops the leading "1" and still gives a JsonElements.
    EXPECT_EQ(texts(tail), (std::vector<std::string>{"\"a\"", "true"}));
    auto copy = tail->to_json_array();
    copy->add(parse("null"));
    EXPECT_EQ(texts(copy), (std::vector<std::string>{"\"a\"", "true", "null"}));
    // Adding to the copy left the plain sequence at its 3 items.
    EXPECT_EQ(sequence->count(), 3u);

    // A JSON array is its own view.
    auto array = array_of("[1]");
    // Promotion of a JsonArray gives back the same pointer.
    EXPECT_EQ(array->promote_to<JsonElements>(), array);
}

TEST(JsonElementsTest, OtherElementsCannotBePromoted)
{
    auto natives = std::make_shared<Quorvale::DataStructures::Vector<std::shared_ptr<Quorvale::Element>>>();
    natives->add(std::make_shared<Quorvale::NativeElement<int>>(1));
    // Promotion is refused because the sequence's declared element type is the general Element.
    // The message names that type, not the NativeElement inside.
    expect_error([&] { natives->promote_to<JsonElements>(); }, "quorvale-promotion-error-quark",
                 static_cast<int>(Quorvale::PromotionError::Code::INCOMPATIBLE_ELEMENT_TYPE),
                 "Enumerable has an element type of QuorvaleElement which cannot be wrapped by "
                 "QuorvaleJsonJsonElementsPromotionImplementation");
}

TEST(JsonElementsTest, ObjectsMapToNativeObjectsThroughPropertyGroups)
{
    // Ann's record fills every field, including a nested object and two arrays. Bob's age is text.
    auto people = array_of(R"([
        {"name":"Ann","age":31,"address":{"street":"Main Street","number":1},"nicknames":["A","Annie"],
         "homes":[{"street":"Side Street","number":2}]},
        {"name":"Bob","age":"old"}
    ])");
    auto groups = people->as_property_groups();
    // One property group per object, so the count is 2.
    EXPECT_EQ(groups->count(), 2u);
    auto mapped = groups->attempt_map_with(QuorvaleTests::person_mapper());
    auto results = mapped->get_results()->to_array();
    // Bob's record, with its text age, is left out of the results, so only Ann remains.
    ASSERT_EQ(results.size(), 1u);
    const auto& ann = results[0];
    EXPECT_EQ(ann->name, "Ann");
    EXPECT_EQ(ann->age, 31);
    EXPECT_EQ(ann->address->street, "Main Street");
    EXPECT_EQ(ann->nicknames, (std::vector<std::string>{"A", "Annie"}));
    // The "homes" array of objects maps to a sequence of native objects. Its first entry carries
    // number 2.
    EXPECT_EQ(ann->homes->first()->number, 2);
    // to_series throws on this mapping, though get_results above gave the records that did map.
    EXPECT_THROW(mapped->to_series(), Quorvale::Error);

    // And back: the mapper's properties become the same JSON.
    auto properties = QuorvaleTests::person_mapper()->map_from(ann);
    // from_properties builds a JSON object. The nested address comes back as a JSON object, and
    // the nicknames as a JSON array.
    auto json = JsonElement::from_properties(properties)->as<std::shared_ptr<JsonObject>>();
    EXPECT_EQ(json->get_object("address")->get_string("street"), "Main Street");
    EXPECT_EQ(json->get_array("nicknames")->as_strings()->to_array(), (std::vector<std::string>{"A", "Annie"}));
}

} // namespace
