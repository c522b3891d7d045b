/*
 * Tests the default operations of Enumerable on CountingSource, whose trackers and reads counters
 * show how many traversals an operation starts and how many elements it fetches. The tests cover
 * count answering from a peeked count, any, all and no stopping early, iterate_if stopping on a
 * false answer, range-for traversals, identity and type naming, and element-wise equals.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"

using namespace Quorvale;
using QuorvaleTests::counting;

TEST(Enumerable, CountAnswersFromPeekCountWithoutTraversing)
{
    // Passing true makes peek_count known, so count() can answer without traversing.
    auto known = counting<int>({1, 2, 3}, true);
    EXPECT_EQ(known->count(), 3u);
    EXPECT_EQ(known->trackers, 0);

    auto unknown = counting<int>({1, 2, 3});
    EXPECT_EQ(unknown->count(), 3u);
    // Without a peeked count, count() has to walk the source once.
    EXPECT_EQ(unknown->trackers, 1);

    // With a predicate, and in 64 bits, it always traverses.
    EXPECT_EQ(known->count([](int x) { return x > 1; }), 2u);
    EXPECT_EQ(known->count_ulong(), 3u);
    // Counting with a predicate and count_ulong each start a traversal even though the count is
    // known, which brings trackers to 2.
    EXPECT_EQ(known->trackers, 2);
}

TEST(Enumerable, AnyAllNoStopAtTheFirstDecisiveElement)
{
    // Each case runs one operation on {1, 2, 3, 4} and gives the expected result and how many
    // elements it reads; for example "no stops at match" finds 3 at the third element, so it reads
    // 3 and answers false.
    struct Case {
        const char* name;
        std::function<bool(Enumerable<int>&)> run;
        bool result;
        int reads;
    };
    const std::vector<Case> cases = {
        {"any without predicate reads one", [](auto& s) { return s.any(); }, true, 1},
        {"any stops at match", [](auto& s) { return s.any([](int x) { return x == 2; }); }, true, 2},
        {"any without match reads all", [](auto& s) { return s.any([](int x) { return x > 9; }); }, false, 4},
        {"all stops at failure", [](auto& s) { return s.all([](int x) { return x < 2; }); }, false, 2},
        {"all true reads all", [](auto& s) { return s.all([](int x) { return x > 0; }); }, true, 4},
        {"no without predicate reads one", [](auto& s) { return s.no(); }, false, 1},
        {"no stops at match", [](auto& s) { return s.no([](int x) { return x == 3; }); }, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh source for each case keeps the reads counter specific to that case.
        auto source = counting<int>({1, 2, 3, 4});
        EXPECT_EQ(c.run(*source), c.result);
        EXPECT_EQ(source->reads, c.reads);
    }

    auto empty = counting<int>({});
    EXPECT_FALSE(empty->any());
    EXPECT_TRUE(empty->no());
    // On an empty source all is true without ever calling the predicate.
    EXPECT_TRUE(empty->all([](int) { return false; }));
}

TEST(Enumerable, IterateIfStopsWhenTheHandlerAnswersFalse)
{
    auto source = counting<int>({5, 6, 7});
    int calls = 0;
    // The handler answers true on the first call (calls becomes 1) and false on the second (calls
    // becomes 2). Traversal stops there after two reads, and iterate_if returns false.
    EXPECT_FALSE(source->iterate_if([&](int) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(source->reads, 2);

    // On an empty source the handler is never called, since it would throw, and iterate_if returns
    // true.
    EXPECT_TRUE(counting<int>({})->iterate_if([](int) -> bool { throw std::logic_error("called"); }));

    auto drained = counting<int>({1, 2, 3});
    // iterate with no handler still reads every element.
    drained->iterate();
    EXPECT_EQ(drained->reads, 3);
}

TEST(Enumerable, EveryTraversalRereadsTheSource)
{
    auto source = counting<std::string>({"a", "b"});
    std::string seen;
    for (auto& item : *source)
        seen += item;
    for (const auto& item : *source)
        seen += item;
    EXPECT_EQ(seen, "abab");
    // Each range-for starts its own tracker, so the two loops make two trackers and see the
    // elements twice.
    EXPECT_EQ(source->trackers, 2);
}

TEST(Enumerable, AsEnumerableIsTheReceiverAndElementTypeIsNamed)
{
    auto source = counting<int>({});
    EXPECT_EQ(source->as_enumerable().get(), static_cast<Enumerable<int>*>(source.get()));
    // The pointer from as_enumerable was a temporary that is already destroyed, so the test's own
    // pointer is the only owner left.
    EXPECT_EQ(source.use_count(), 1);
    EXPECT_EQ(source->get_element_type().name(), "gint");
    EXPECT_EQ(counting<std::string>({})->get_element_type().name(), "gchararray");
    EXPECT_TRUE(source->get_type().is_a(type_of<Enumerable<int>>()));
    // CountingSource's runtime type is both an Enumerable<int> and an Equatable.
    EXPECT_TRUE(source->get_type().is_a(type_of<Equatable>()));
    EXPECT_EQ(source->get_type().name(), "CountingSource");
}

TEST(Enumerable, EqualsComparesElementByElement)
{
    auto a = counting<std::string>({"x", "y"});
    auto same = counting<std::string>({"x", "y"});
    auto longer = counting<std::string>({"x", "y", "z"});
    auto other_type = counting<int>({1, 2});
    EXPECT_TRUE(a->equals(a));
    // Comparing a sequence with itself answers true without reading any element.
    EXPECT_EQ(a->reads, 0);
    EXPECT_TRUE(a->equals(same));
    EXPECT_FALSE(a->equals(longer));
    EXPECT_FALSE(longer->equals(a));
    // A sequence of ints is never equal to a sequence of strings, whatever the elements.
    EXPECT_FALSE(a->equals(other_type));

    // Sequences as elements are equal by their elements under the default equality.
    Operators::Equality<std::shared_ptr<Enumerable<std::string>>> equal;
    EXPECT_TRUE(equal(a, same));
    EXPECT_FALSE(equal(a, longer));
}
