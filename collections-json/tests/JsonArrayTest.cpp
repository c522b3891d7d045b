// JSON arrays as editable, indexed collections over a shared json-glib array.

#include "JsonTestSupport.hpp"

using namespace QuorvaleJsonTests;
using Quorvale::IndexError;

namespace {

using Quorvale::Json::JsonArray;
using Quorvale::Json::JsonElements;

// Parses the text and converts it to the JsonArray wrapper; the test texts are all arrays.
std::shared_ptr<JsonArray> array_of(const std::string& json) { return parse(json)->as<std::shared_ptr<JsonArray>>(); }

std::string text(const std::shared_ptr<JsonArray>& array)
{
    // Rebuilds a JsonElement from the items and prints it compactly, so each check sees the
    // array's current contents.
    return JsonElement::from_elements(array->cast<std::shared_ptr<Quorvale::Element>>())->stringify(false);
}

TEST(JsonArrayTest, ItemsAreReadAsNewElementsInOrder)
{
    // A wrapper built empty, filled only through add.
    auto array = std::make_shared<JsonArray>();
    array->add(parse("1"));
    array->add(parse("\"two\""));
    array->add(parse("[3]"));
    EXPECT_EQ(array->get_length(), 3u);
    EXPECT_EQ(array->peek_count(), 3u);
    EXPECT_EQ(texts(array), (std::vector<std::string>{"1", "\"two\"", "[3]"}));
    // get builds a new element on every call, so two reads of one position are different pointers.
    EXPECT_NE(array->get(0), array->get(0));
    EXPECT_EQ(array->get(1)->as<std::string>(), "two");
}

TEST(JsonArrayTest, PositionsPastTheEndHoldNothing)
{
    auto array = array_of("[1,2,3]");
    // Both get and set refuse a position at or past the length with INDEX_EXCEEDS_UPPER_BOUNDS,
    // naming the index and the length. Index 3 is refused on a length-3 array.
    expect_error([&] { array->get(5); }, "quorvale-index-error-quark",
                 static_cast<int>(IndexError::Code::INDEX_EXCEEDS_UPPER_BOUNDS),
                 "Tried to access index 5 on a JSON array of length 3");
    expect_error([&] { array->set(3, parse("4")); }, "quorvale-index-error-quark",
                 static_cast<int>(IndexError::Code::INDEX_EXCEEDS_UPPER_BOUNDS),
                 "Tried to access index 3 on a JSON array of length 3");
    // The softer reads give nothing instead of throwing, and remove_at past the end leaves the
    // array as it was.
    EXPECT_EQ(array->try_get(3), std::nullopt);
    EXPECT_EQ(array->get_or_default(3), nullptr);
    array->remove_at(3);
    EXPECT_EQ(text(array), "[1,2,3]");
}

TEST(JsonArrayTest, RemovalsByPredicate)
{
    auto even = [](const JsonElementPtr& item) { return item->as<int64_t>() % 2 == 0; };
    auto odd = [](const JsonElementPtr& item) { return item->as<int64_t>() % 2 != 0; };
    auto never = [](const JsonElementPtr&) { return false; };
    const struct {
        const char* name;
        const char* before;
        std::function<void(JsonArray&)> change;
        const char* after;
    } rows[] = {
        {"all even", "[1,2,3,4]", [&](JsonArray& a) { a.remove_all_where(even); }, "[1,3]"},
        {"all odd, adjacent", "[1,1,2]", [&](JsonArray& a) { a.remove_all_where(odd); }, "[2]"},
        {"all of none", "[1,3]", [&](JsonArray& a) { a.remove_all_where(even); }, "[1,3]"},
        {"first even", "[1,2,3,4]", [&](JsonArray& a) { a.remove_first_where(even); }, "[1,3,4]"},
        {"first of none", "[1,2]", [&](JsonArray& a) { a.remove_first_where(never); }, "[1,2]"},
        {"clear", "[1,2,3,4,5]", [](JsonArray& a) { a.clear(); }, "[]"},
        {"at", "[1,2,3]", [](JsonArray& a) { a.remove_at(1); }, "[1,3]"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto array = array_of(row.before);
        row.change(*array);
        EXPECT_EQ(text(array), row.after);
    }
}

TEST(JsonArrayTest, RemoveAllWhereTestsEveryItemOnce)
{
    auto array = array_of("[1,2,3,4]");
    std::vector<int64_t> tested;
    // Every item is tested once and in order, even though each test removes the item just tested.
    array->remove_all_where([&](const JsonElementPtr& item) {
        tested.push_back(item->as<int64_t>());
        return true;
    });
    EXPECT_EQ(tested, (std::vector<int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(array->get_length(), 0u);
}

TEST(JsonArrayTest, FirstIndexOfGivesThePositionOrNothing)
{
    auto array = array_of("[\"a\",\"b\",\"b\"]");
    auto is_b = [](const JsonElementPtr& item) { return item->as<std::string>() == "b"; };
    // Two items match, and the first position, 1, is the one returned.
    EXPECT_EQ(array->first_index_of(is_b), 1u);
    EXPECT_EQ(array->first_index_of([](const JsonElementPtr&) { return false; }), std::nullopt);
}

TEST(JsonArrayTest, RemoveComparesItemsByIdentityUnlessToldOtherwise)
{
    auto array = array_of("[1,2]");
    // get returns a new element, so identity comparison finds no match and nothing is removed; the
    // custom comparison by text finds "1".
    array->remove(array->get(0));
    EXPECT_EQ(text(array), "[1,2]");
    array->remove(parse("1"), [](const JsonElementPtr& a, const JsonElementPtr& b) {
        return a->stringify(false) == b->stringify(false);
    });
    EXPECT_EQ(text(array), "[2]");
}

TEST(JsonArrayTest, SetOverwritesTheItemInPlace)
{
    auto array = array_of("[1,[2],3]");
    // The nested wrapper is taken before the sets. It keeps the old inner array, which is why it
    // still reads "[2]" after position 1 is overwritten.
    auto nested = array->get(1)->as<std::shared_ptr<JsonArray>>();
    array->set(0, parse("\"x\""));
    array->set(2, parse("{\"y\":null}"));
    EXPECT_EQ(text(array), "[\"x\",[2],{\"y\":null}]");
    // A value set is a copy: changing the source element's node later leaves the array alone.
    auto source = parse("5");
    array->set(1, source);
    // The array holds a copy of the source node, so setting the source to 6 leaves 5 in the array.
    json_node_set_int(source->as<std::shared_ptr<JsonNode>>().get(), 6);
    EXPECT_EQ(text(array), "[\"x\",5,{\"y\":null}]");
    EXPECT_EQ(text(nested), "[2]");
}

TEST(JsonArrayTest, WrappersOfOneJsonGlibArrayShareIt)
{
    // The unique_ptr holds one reference to a json-glib array; both wrappers from from_existing
    // act on that same array.
    std::unique_ptr<::JsonArray, Quorvale::Json::detail::ArrayUnref> storage(json_array_new());
    auto first = JsonArray::from_existing(storage.get());
    auto second = JsonArray::from_existing(storage.get());
    first->add(parse("1"));
    EXPECT_EQ(json_array_get_length(storage.get()), 1u);
    EXPECT_EQ(second->get_length(), 1u);
    second->clear();
    EXPECT_EQ(first->get_length(), 0u);
    EXPECT_EQ(first->get_json_glib_object(), storage.get());
}

TEST(JsonArrayTest, NestedArraysAndObjectsAreSharedWithTheParent)
{
    auto parent = parse("[[1],{\"a\":1}]");
    auto array = parent->as<std::shared_ptr<JsonArray>>();
    // Edits through nested array and object wrappers change the parent's text.
    array->get(0)->as<std::shared_ptr<JsonArray>>()->add(parse("2"));
    array->get(1)->as<std::shared_ptr<Quorvale::Properties>>()->set_native<bool>("b", true);
    EXPECT_EQ(parent->stringify(false), "[[1,2],{\"a\":1,\"b\":true}]");
    // Plain values are copies.
    auto item = array->get(0);
    array->set(0, parse("0"));
    EXPECT_EQ(item->stringify(false), "[1,2]");
}

TEST(JsonArrayTest, TraversalsAreLive)
{
    auto array = array_of("[1,2,3]");
    std::vector<int64_t> seen;
    // Start [1,2,3]. After 1, adding 4 gives [1,2,3,4]. After 2, at position 1, removing position
    // 0 gives [2,3,4]. The next step is position 2, which is 4, so 3 is never seen.
    for (const auto& item : *array) {
        seen.push_back(item->as<int64_t>());
        if (seen.size() == 1)
            array->add(parse("4"));
        if (seen.size() == 2)
            array->remove_at(0);
    }
    // After the removal the tracker's position points one further along.
    EXPECT_EQ(seen, (std::vector<int64_t>{1, 2, 4}));
}

TEST(JsonArrayTest, TypeKeepingOperatorsGiveJsonElements)
{
    auto array = array_of("[1,2,3,4]");
    // where, skip and take return JsonElements, so the results keep their JSON item type.
    std::shared_ptr<JsonElements> large = array->where([](const JsonElementPtr& item) { return item->as<int64_t>() > 2; });
    EXPECT_EQ(texts(large), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(texts(array->skip(1)->take(2)), (std::vector<std::string>{"2", "3"}));
    // to_json_array gives a separate array: adding 5 to it leaves the source at [1,2,3,4].
    auto copy = large->to_json_array();
    copy->add(parse("5"));
    EXPECT_EQ(text(copy), "[3,4,5]");
    EXPECT_EQ(text(array), "[1,2,3,4]");
    // passthrough returns the very same pointer.
    EXPECT_EQ(array->passthrough(), array);
}

TEST(JsonArrayTest, MissingArgumentsAreRefusedWithACritical)
{
    QuorvaleTests::LogCapture log(Quorvale::Json::log_domain);
    auto array = array_of("[1]");
    // Null items are refused with a critical log line and no change, as the unchanged "[1]" shows.
    array->add(nullptr);
    array->set(0, nullptr);
    EXPECT_EQ(JsonArray::from_existing(nullptr), nullptr);
    EXPECT_EQ(text(array), "[1]");
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Quorvale::Json::JsonArray::add: assertion 'item != NULL' failed",
                             "Quorvale::Json::JsonArray::set: assertion 'item != NULL' failed",
                             "Quorvale::Json::JsonArray::from_existing: assertion 'array != NULL' failed",
                         }));
}

} // namespace
