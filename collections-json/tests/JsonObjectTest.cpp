// JSON objects as property collections over a shared json-glib object.

#include "JsonTestSupport.hpp"

#include <optional>

using namespace QuorvaleJsonTests;
using Quorvale::Element;

namespace {

using Quorvale::Json::JsonArray;
using Quorvale::Json::JsonObject;

// Parses the text and views the result as a JsonObject. The tests below only pass object texts.
std::shared_ptr<JsonObject> object_of(const std::string& json) { return parse(json)->as<std::shared_ptr<JsonObject>>(); }

// Goes through from_properties, treating the object as a property collection, so this checks the
// object's contents as well as its text.
std::string text(const std::shared_ptr<JsonObject>& object) { return JsonElement::from_properties(object)->stringify(false); }

std::string text(const std::shared_ptr<Element>& element) { return text_of(element); }

// "key=value" for each pair of one traversal.
std::vector<std::string> pairs(const std::shared_ptr<JsonObject>& object)
{
    std::vector<std::string> result;
    // Uses the object's own traversal. Each pair carries a key and the element stored under it.
    for (const auto& pair : *object)
        result.push_back(pair->get_key() + "=" + text(pair->get_value()));
    return result;
}

// A Quorvale object with its own type name and no JSON form, used to make a value conversion fail.
class FileHandle : public Quorvale::Object {
public:
    QUORVALE_TYPE("TestFileHandle", Quorvale::Object)
};

TEST(JsonObjectTest, MembersInMemberOrder)
{
    auto object = std::make_shared<JsonObject>();
    object->set("a", parse("1"));
    object->set("b", parse("true"));
    EXPECT_EQ(object->get_length(), 2u);
    // Both counts are 2: the object knows its size without a traversal, so peek_count does not
    // come back empty.
    EXPECT_EQ(object->peek_count(), 2u);
    EXPECT_TRUE(object->has("a"));
    EXPECT_FALSE(object->has("c"));
    // Keys, values and pairs all come back in insertion order.
    EXPECT_EQ(object->get_keys()->to_array(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(object->get_values()->select([](const std::shared_ptr<Element>& v) { return text(v); })->to_array(),
              (std::vector<std::string>{"1", "true"}));
    EXPECT_EQ(pairs(object), (std::vector<std::string>{"a=1", "b=true"}));
}

TEST(JsonObjectTest, SetReplacesAddKeeps)
{
    auto object = object_of("{\"a\":1,\"b\":2}");
    // set overwrites "a" in place, and the text below shows "a" still first.
    object->set("a", parse("\"one\""));
    // add refuses an existing key, reports false and leaves "b" at 2. It returns true only for the
    // new "c".
    EXPECT_FALSE(object->add("b", parse("3")));
    EXPECT_TRUE(object->add("c", parse("[3]")));
    EXPECT_EQ(text(object), "{\"a\":\"one\",\"b\":2,\"c\":[3]}");
}

TEST(JsonObjectTest, RemoveHandsBackTheStoredElement)
{
    auto object = object_of("{\"a\":{\"x\":1},\"b\":2}");
    // remove hands back the stored element with its nested contents.
    auto removed = object->remove("a");
    ASSERT_TRUE(removed.has_value());
    EXPECT_EQ(text(*removed), "{\"x\":1}");
    EXPECT_EQ(object->get_length(), 1u);
    // A second removal of the same key gives nullopt, not an error.
    EXPECT_EQ(object->remove("a"), std::nullopt);
    object->clear();
    EXPECT_EQ(object->get_length(), 0u);
    // After clear, the object stringifies as an empty object.
    EXPECT_EQ(text(object), "{}");
}

TEST(JsonObjectTest, ATraversalHandsOutAMemberRemovedAfterHasNextFoundIt)
{
    auto object = object_of("{\"a\":1,\"b\":2,\"c\":3}");
    auto tracker = object->get_tracker();
    ASSERT_TRUE(tracker->has_next());
    EXPECT_EQ(tracker->get_next()->get_key(), "a");
    // This has_next has found "b". Removing "b" and "c" afterwards still lets get_next hand out
    // "b" with its value 2. Only "c", not yet found, is lost.
    ASSERT_TRUE(tracker->has_next());
    object->remove("b");
    object->remove("c");
    auto member = tracker->get_next();
    EXPECT_EQ(member->get_key(), "b");
    EXPECT_EQ(text(member->get_value()), "2");
    EXPECT_FALSE(tracker->has_next());
}

TEST(JsonObjectTest, NamesHoldingAZeroByteAreNeverMembers)
{
    // json-glib ends names at a zero byte: "a\0b" must not reach the member "a".
    auto object = object_of("{\"a\":1}");
    // The length 3 keeps the zero byte, so the name is "a", a zero byte, then "b", not just "a".
    const std::string name("a\0b", 3);
    EXPECT_FALSE(object->has(name));
    EXPECT_EQ(object->try_get(name), std::nullopt);
    EXPECT_EQ(object->remove(name), std::nullopt);
    // Every lookup treats the name as absent instead of cutting it short at the zero byte, which
    // would reach "a".
    EXPECT_EQ(object->get_integer(name), std::nullopt);
    // The zero byte appears in the message as the escape \x00.
    const std::string refusal = "The member name \"a\\x00b\" holds a zero byte, which a JSON value cannot keep.";
    // set and add both throw INVALID_CONVERSION. The check after them shows the object is
    // unchanged.
    expect_error([&] { object->set(name, parse("2")); }, "quorvale-element-error-quark",
                 static_cast<int>(Quorvale::ElementError::Code::INVALID_CONVERSION), refusal);
    expect_error([&] { object->add(name, parse("2")); }, "quorvale-element-error-quark",
                 static_cast<int>(Quorvale::ElementError::Code::INVALID_CONVERSION), refusal);
    EXPECT_EQ(text(object), "{\"a\":1}");
}

TEST(JsonObjectTest, MissingKeys)
{
    auto object = object_of("{\"a\":1}");
    // get throws KEY_NOT_FOUND, try_get gives nullopt, and get_or_default gives a null pointer,
    // for the same missing key.
    expect_error([&] { object->get("missing"); }, "quorvale-index-error-quark",
                 static_cast<int>(Quorvale::IndexError::Code::KEY_NOT_FOUND), "Key not found in the associative collection");
    EXPECT_EQ(object->try_get("missing"), std::nullopt);
    EXPECT_EQ(object->get_or_default("missing"), nullptr);
}

TEST(JsonObjectTest, ValuesOtherThanJsonElementsAreConverted)
{
    auto object = std::make_shared<JsonObject>();
    // A native int32 is stored as a JSON number and reads back through get_integer.
    object->set_native<int32_t>("five", 5);
    // A native enumerable becomes a JSON array. iterate_range(1, 3, 1) gives 1 and 2, as the
    // expected text shows.
    object->set("list", std::make_shared<Quorvale::NativeElement<std::shared_ptr<Quorvale::Enumerable<int>>>>(
                            Quorvale::iterate_range(1, 3, 1)));
    object->set("none", std::make_shared<Quorvale::NullElement>());
    EXPECT_EQ(text(object), "{\"five\":5,\"list\":[1,2],\"none\":null}");
    EXPECT_EQ(object->get_integer("five"), 5);

    // No JSON form exists for a FileHandle. The message names the element class and the type it
    // holds.
    expect_error([&] { object->set_native<std::shared_ptr<FileHandle>>("file", std::make_shared<FileHandle>()); },
                 "quorvale-element-error-quark", 0,
                 "No way to convert element QuorvaleNativeElement containing type TestFileHandle to a type suitable "
                 "for a JsonElement.");
    // 18446744073709551615 exceeds the int64 maximum 9223372036854775807 and is refused rather
    // than wrapped. "five" keeps its 5, as the next check shows.
    expect_error([&] { object->set_native<uint64_t>("five", 18446744073709551615u); }, "quorvale-element-error-quark",
                 0, "The value 18446744073709551615 of type guint64 is above the largest JSON integer, 9223372036854775807.");
    EXPECT_EQ(text(object), "{\"five\":5,\"list\":[1,2],\"none\":null}");
}

TEST(JsonObjectTest, TypedGettersGiveNothingForAMissingMemberOrAnotherKind)
{
    auto object = object_of(
        "{\"flag\":false,\"count\":3,\"ratio\":0.5,\"name\":\"n\",\"list\":[1],\"child\":{\"x\":1},\"nothing\":null}");
    // For each key, each row gives the value every typed getter must return. An integer also reads
    // as a double (3 gives 3.0), but 0.5 does not read as an integer. null and a missing key give
    // nothing from any getter.
    const struct {
        const char* key;
        std::optional<bool> flag;
        std::optional<int64_t> integer;
        std::optional<double> real;
        std::optional<std::string> text;
        bool array;
        bool child;
    } rows[] = {
        {"flag", false, {}, {}, {}, false, false},
        {"count", {}, 3, 3.0, {}, false, false},
        {"ratio", {}, {}, 0.5, {}, false, false},
        {"name", {}, {}, {}, "n", false, false},
        {"list", {}, {}, {}, {}, true, false},
        {"child", {}, {}, {}, {}, false, true},
        {"nothing", {}, {}, {}, {}, false, false},
        {"missing", {}, {}, {}, {}, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(object->get_bool(row.key), row.flag);
        EXPECT_EQ(object->get_integer(row.key), row.integer);
        EXPECT_EQ(object->get_double(row.key), row.real);
        EXPECT_EQ(object->get_string(row.key), row.text);
        // The array and object getters signal "nothing" with a null pointer instead of an
        // optional.
        EXPECT_EQ(object->get_array(row.key) != nullptr, row.array);
        EXPECT_EQ(object->get_object(row.key) != nullptr, row.child);
    }
}

TEST(JsonObjectTest, NestedContainersAndWrappersShareStorage)
{
    auto element = parse("{\"list\":[1],\"child\":{}}");
    auto object = element->as<std::shared_ptr<JsonObject>>();
    // get_array and get_object hand out containers sharing the parent's storage, so these changes
    // show in the parsed element.
    object->get_array("list")->add(parse("2"));
    object->get_object("child")->set("x", parse("true"));
    // from_existing wraps the same json-glib object, so "y" set through `other` appears in
    // `element` too.
    auto other = JsonObject::from_existing(object->get_json_glib_object());
    other->set("y", parse("null"));
    EXPECT_EQ(element->stringify(false), "{\"list\":[1,2],\"child\":{\"x\":true},\"y\":null}");

    // as_element shares storage both ways: "z" set on the object is seen through the view, and
    // "list" removed through the view is gone from the object.
    auto view = object->as_element();
    object->set("z", parse("0"));
    EXPECT_TRUE(view->as<std::shared_ptr<JsonObject>>()->has("z"));
    view->as<std::shared_ptr<JsonObject>>()->remove("list");
    EXPECT_FALSE(object->has("list"));
}

TEST(JsonObjectTest, TraversalsWorkOnTheNamesTakenAtTheirStart)
{
    auto object = object_of("{\"a\":1,\"b\":2,\"c\":3}");
    std::vector<std::string> seen;
    // "b", removed while "a" was being visited, is skipped, and "d", added then, is not visited,
    // since it was not among the names taken at the start.
    for (const auto& pair : *object) {
        seen.push_back(pair->get_key());
        if (pair->get_key() == "a") {
            object->remove("b");
            object->set("d", parse("4"));
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "c"}));

    seen.clear();
    for (const auto& pair : *object) {
        seen.push_back(pair->get_key());
        // Clearing during the first step ends the traversal after "a", since every later name is
        // gone.
        object->clear();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a"}));
}

TEST(JsonObjectTest, MissingArgumentsAreRefusedWithACritical)
{
    QuorvaleTests::LogCapture log(Quorvale::Json::log_domain);
    auto object = object_of("{\"a\":1}");
    // A null value is refused with a critical, and the call returns without changing anything. add
    // reports false, and from_existing gives a null pointer.
    object->set("a", nullptr);
    EXPECT_FALSE(object->add("b", nullptr));
    EXPECT_EQ(JsonObject::from_existing(nullptr), nullptr);
    EXPECT_EQ(text(object), "{\"a\":1}");
    // The criticals come in call order, one per refused call.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Quorvale::Json::JsonObject::set: assertion 'value != NULL' failed",
                             "Quorvale::Json::JsonObject::add: assertion 'value != NULL' failed",
                             "Quorvale::Json::JsonObject::from_existing: assertion 'object != NULL' failed",
                         }));
}

} // namespace
