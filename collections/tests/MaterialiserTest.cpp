/*
 * Tests the materialising operations of a sequence over counting sources: copying into an array, a
 * vector or a series, joining element texts with a separator, and collecting shared object
 * pointers.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "ErrorExpectations.hpp"

using namespace Quorvale;
using QuorvaleTests::counting;

namespace {

class Named : public Object {
public:
    QUORVALE_TYPE("Named", Object)
    explicit Named(std::string text) : name(std::move(text)) {}
    std::string name;
};

std::vector<int> numbers(int n)
{
    std::vector<int> result;
    for (int i = 0; i < n; ++i)
        result.push_back(i);
    return result;
}

} // namespace

TEST(Materialisers, CopyTheSequenceInOrderInOneTraversal)
{
    for (bool known : {true, false}) {
        SCOPED_TRACE(known ? "known count" : "unknown count");
        auto source = counting<int>(numbers(1025), known);
        EXPECT_EQ(source->to_array(), numbers(1025));
        EXPECT_EQ(source->to_vector()->to_array(), numbers(1025));
        EXPECT_EQ(source->to_series()->to_array(), numbers(1025));
        // Each of the three materialisers opens exactly one tracker on the source, whether or not
        // the count is known ahead.
        EXPECT_EQ(source->trackers, 3);
        EXPECT_TRUE(counting<int>({}, known)->to_array().empty());
    }
}

TEST(Materialisers, ToStringJoinsTheTextsWithTheSeparator)
{
    // A null formatter leaves each number as its default text. An empty sequence joins to an empty
    // string, and a single element gets no separator.
    EXPECT_EQ(counting<int>({1, 2, 3})->to_string(nullptr, ", "), "1, 2, 3");
    EXPECT_EQ(counting<int>({})->to_string(nullptr, ", "), "");
    EXPECT_EQ(counting<int>({7})->to_string(nullptr, ", "), "7");
    EXPECT_EQ(counting<std::string>({"a", "b"})->to_string([](const std::string& s) { return "<" + s + ">"; }, ""),
              "<a><b>");
}

TEST(Materialisers, ToObjectArrayNeedsObjectElements)
{
    // Strings are not objects, so to_object_array throws SequenceError with INVALID_TYPE.
    QuorvaleTests::expect_error<SequenceError>(
        [] { counting<std::string>({"a"})->to_object_array(); }, SequenceError::Code::INVALID_TYPE,
        "Can only make an object array of an Enumerable<T> where T is derrived from GLib.Object");

    auto a = std::make_shared<Named>("a"), b = std::make_shared<Named>("b");
    auto objects = counting<std::shared_ptr<Named>>({a, b})->to_object_array();
    ASSERT_EQ(objects.size(), 2u);
    // The object array holds the same objects, not copies: the pointers match after the upcast to
    // Object.
    EXPECT_EQ(objects[0].get(), static_cast<Object*>(a.get()));
    EXPECT_EQ(objects[1].get(), static_cast<Object*>(b.get()));
}
