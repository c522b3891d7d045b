// What every writer refuses, writing nothing: values nested too deep (json-glib's writer
// would recurse until the stack ends), numbers that are not finite (json-glib writes
// "nan.0" and "inf.0") and texts or member names that are not UTF-8, which the library's
// own readers refuse.

#include "JsonTestSupport.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

using namespace QuorvaleJsonTests;
using Quorvale::Element;
using Quorvale::ElementError;
using Quorvale::NativeElement;

namespace {

using Quorvale::DataStructures::PropertyDictionary;
using Quorvale::Json::JsonlOutputStream;
using Quorvale::Json::JsonObject;
using Elements = Quorvale::DataStructures::Vector<std::shared_ptr<Element>>;

// Wraps any value in a NativeElement, the form in which a program hands plain values to the
// library.
template <class T> std::shared_ptr<Element> native(T value) { return std::make_shared<NativeElement<T>>(std::move(value)); }

// An element over `depth` arrays, one in another, built node by node as a program may.
JsonElementPtr nested_arrays(size_t depth)
{
    // Each pass releases the inner node into a new array and wraps that array in a new node. The
    // node built last is the outermost one, at level `depth`.
    Quorvale::Json::detail::NodeHolder node(json_node_init_int(json_node_alloc(), 1));
    for (size_t level = 0; level < depth; ++level) {
        Quorvale::Json::detail::ArrayHolder array(json_array_new());
        json_array_add_element(array.get(), node.release());
        // The array holder drops its own reference when the iteration ends, leaving the array held
        // by the node.
        node.reset(json_node_init_array(json_node_alloc(), array.get()));
    }
    return JsonElement::from_node(node.get());
}

// Is the text that nested_arrays(depth) and nested_sequences(depth) should write:
// nested_arrays_text(2) is "[[1]]".
std::string nested_arrays_text(size_t depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

// `depth` sequences of the collections library, one in another.
std::shared_ptr<Element> nested_sequences(size_t depth)
{
    std::shared_ptr<Element> element = native<int64_t>(1);
    // Each pass puts the element so far into a one-item sequence. A depth of 0 returns the bare
    // number 1.
    for (size_t level = 0; level < depth; ++level) {
        auto sequence = std::make_shared<Elements>();
        sequence->add(element);
        element = native(sequence);
    }
    return element;
}

JsonElementPtr with_member(const std::string& name, const std::shared_ptr<Element>& value)
{
    auto object = std::make_shared<JsonObject>();
    object->set(name, value);
    return object->as_element();
}

// Puts what a writer's target holds into `out` when it goes, also when the write throws.
struct Collected {
    std::string& out;
    std::function<std::string()> read;
    // The destructor also runs while an exception unwinds. Declaring a Collected after the target
    // it reads means it runs while that target still exists.
    ~Collected() { out = read(); }
};

class WritingLimitsTest : public ::testing::Test {
protected:
    WritingLimitsTest()
    {
        std::unique_ptr<char, decltype(&g_free)> made(g_dir_make_tmp("quorvale-json-XXXXXX", nullptr), &g_free);
        directory_ = made.get();
    }
    ~WritingLimitsTest() override { std::filesystem::remove_all(directory_); }

    // What the file holds; empty when there is none.
    std::string file_contents() const
    {
        // When no file exists, the stream fails to open, the copy writes nothing, and the result
        // is "".
        std::ifstream stored(file());
        std::stringstream contents;
        contents << stored.rdbuf();
        return contents.str();
    }

    std::string file() const { return (directory_ / "value.json").string(); }

    struct Sink {
        const char* name;
        // Writes the element and puts what reached the target into `out`, also on failure.
        std::function<void(const JsonElementPtr&, std::string& out)> write;
        // What reaches the target for a value of that compact text.
        std::string line_end;
    };

    std::vector<Sink> sinks()
    {
        return {
            {"stringify", [](const JsonElementPtr& element, std::string& out) { out = element->stringify(false); }, ""},
            {"write_to_stream",
             [](const JsonElementPtr& element, std::string& out) {
                 auto output = memory_output();
                 Collected collected{out, [&] { return written(output.get()); }};
                 element->write_to_stream(output.get());
             },
             ""},
            {"write_to_file",
             [this](const JsonElementPtr& element, std::string& out) {
                 // Removing the file first keeps a file from an earlier row from counting as
                 // output of this one.
                 std::filesystem::remove(file());
                 Collected collected{out, [&] { return file_contents(); }};
                 element->write_to_file(file());
             },
             ""},
            {"JSON Lines",
             [](const JsonElementPtr& element, std::string& out) {
                 auto output = memory_output();
                 Collected collected{out, [&] { return written(output.get()); }};
                 // A JSON Lines write ends its value with a newline, which is why this sink's
                 // line_end is "\n".
                 JsonlOutputStream::create(output.get())->write(element);
             },
             "\n"},
        };
    }

    std::filesystem::path directory_;
};

TEST_F(WritingLimitsTest, EveryWriterRefusesWhatHasNoJsonTextAndWritesNothing)
{
    const std::string too_deep = "The JSON value nests arrays and objects deeper than 1000 levels.";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        JsonElementPtr element;
        // The compact text written; empty when the value is refused with `message`.
        std::string json;
        std::string message;
    } rows[] = {
        {"1000 nested arrays", nested_arrays(1000), nested_arrays_text(1000), ""},
        {"1001 nested arrays", nested_arrays(1001), "", too_deep},
        {"60000 nested arrays", nested_arrays(60000), "", too_deep},
        {"NaN of a native double", JsonElement::from_element(native<double>(nan)), "",
         "The number nan has no JSON form."},
        {"infinity of a native float", JsonElement::from_element(native<float>(std::numeric_limits<float>::infinity())),
         "", "The number inf has no JSON form."},
        {"minus infinity in a member", with_member("a", native<double>(-infinity)), "",
         "The number -inf has no JSON form."},
        {"1e400 read into an array", parse("[1,1e400]"), "", "The number inf has no JSON form."},
        {"-1e400 read into a member", parse("{\"a\":-1e400}"), "", "The number -inf has no JSON form."},
        {"a native text that is not UTF-8", JsonElement::from_element(native<std::string>("caf\xe9")), "",
         "The text \"caf\\xe9\" is not UTF-8, so it has no JSON form."},
        {"a member name that is not UTF-8", with_member("\xc3(", parse("1")), "",
         "The member name \"\\xc3(\" is not UTF-8, so it has no JSON form."},
        {"a UTF-8 text and name", with_member("\xc3\xa9", native<std::string>("\xe2\x82\xac")),
         "{\"\xc3\xa9\":\"\xe2\x82\xac\"}", ""},
    };
    for (const auto& sink : sinks()) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(sink.name) + ", " + row.name);
            std::string out;
            if (row.json.empty()) {
                // A refusal must leave the target empty. `out` holds what the target received,
                // even though the write threw.
                expect_error([&] { sink.write(row.element, out); }, "quorvale-element-error-quark",
                             static_cast<int>(ElementError::Code::INVALID_CONVERSION), row.message);
                EXPECT_EQ(out, "");
            } else {
                sink.write(row.element, out);
                // A value that is accepted must arrive as its compact text plus the sink's line
                // ending.
                EXPECT_EQ(out, row.json + sink.line_end);
            }
        }
    }
}

TEST_F(WritingLimitsTest, IndentedTextIsRefusedAlike)
{
    // The indented writer keeps the same depth limit and the same refusal of numbers that are not
    // finite.
    expect_error([] { nested_arrays(1001)->stringify(true); }, "quorvale-element-error-quark",
                 static_cast<int>(ElementError::Code::INVALID_CONVERSION),
                 "The JSON value nests arrays and objects deeper than 1000 levels.");
    expect_error([] { parse("[1e400]")->stringify(true); }, "quorvale-element-error-quark",
                 static_cast<int>(ElementError::Code::INVALID_CONVERSION), "The number inf has no JSON form.");
}

TEST_F(WritingLimitsTest, ASmallStackWritesTheDeepestValue)
{
    // The values are built before entering the small stack, so only writing and conversion run on
    // it.
    auto deepest = nested_arrays(1000);
    auto deeper = nested_arrays(1001);
    auto deepest_sequences = nested_sequences(1000);
    auto deeper_sequences = nested_sequences(1001);
    on_small_stack([&] {
        EXPECT_EQ(deepest->stringify(false), nested_arrays_text(1000));
        EXPECT_THROW(deeper->stringify(false), ElementError);
        EXPECT_EQ(text_of(deepest_sequences), nested_arrays_text(1000));
        // Converting 1001 nested sequences is refused before any JSON value is produced.
        EXPECT_THROW(JsonElement::from_element(deeper_sequences), ElementError);
    });
}

TEST_F(WritingLimitsTest, NativeValuesThatJsonCannotHoldAreNotConverted)
{
    const std::string too_deep =
        "The element nests properties and sequences deeper than 1000 levels, more than a JSON value may.";
    const struct {
        const char* name;
        std::function<std::shared_ptr<Element>()> make;
        std::string message;
    } rows[] = {
        {"a text holding a zero byte", [] { return native<std::string>(std::string("a\0b", 3)); },
         "The text \"a\\x00b\" holds a zero byte, which a JSON value cannot keep."},
        {"a member name holding a zero byte",
         [] {
             auto properties = std::make_shared<PropertyDictionary>();
             properties->set_native<int64_t>("a", 1);
             // Cut at its zero byte, this name would become "a", the same as the first member's
             // name.
             properties->set_native<int64_t>(std::string("a\0b", 3), 2);
             return native<std::shared_ptr<Quorvale::Properties>>(properties);
         },
         "The member name \"a\\x00b\" holds a zero byte, which a JSON value cannot keep."},
        {"1001 nested sequences", [] { return nested_sequences(1001); }, too_deep},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto element = row.make();
        expect_error([&] { JsonElement::from_element(element); }, "quorvale-element-error-quark",
                     static_cast<int>(ElementError::Code::INVALID_CONVERSION), row.message);
        auto output = memory_output();
        expect_error([&] { JsonlOutputStream::create(output.get())->write(element); }, "quorvale-element-error-quark",
                     static_cast<int>(ElementError::Code::INVALID_CONVERSION), row.message);
        EXPECT_EQ(written(output.get()), "");
    }
    // 1000 levels of sequences is still within the limit and converts.
    EXPECT_EQ(text_of(nested_sequences(1000)), nested_arrays_text(1000));
}

TEST_F(WritingLimitsTest, ASequenceHoldingItselfIsRefused)
{
    auto sequence = std::make_shared<Elements>();
    sequence->add(native<int64_t>(1));
    // The sequence now contains itself. Converting it would nest without end, so the depth limit
    // refuses it with the same message as 1001 levels.
    sequence->add(native(sequence));
    expect_error([&] { JsonElement::from_element(native(sequence)); }, "quorvale-element-error-quark",
                 static_cast<int>(ElementError::Code::INVALID_CONVERSION),
                 "The element nests properties and sequences deeper than 1000 levels, more than a JSON value may.");
    // Clearing breaks the cycle of shared pointers, so the sequence can be freed once the test
    // ends.
    sequence->clear();
}

} // namespace
