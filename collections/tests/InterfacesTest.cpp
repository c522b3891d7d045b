/*
 * Checks the default behaviour that the collection interfaces give a vector-backed list
 * collection, whose items field exposes the stored elements directly. Counting sources record how
 * far inputs are read. A log capture collects the assertion lines written when null inputs are
 * refused. Binary search cases pin the index reported for both hits and misses.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "ListCollection.hpp"
#include "LogCapture.hpp"

using namespace Quorvale;
using QuorvaleTests::counting;
using QuorvaleTests::list_collection;

// remove compares by content and removes only the first equal element; a text absent from the list
// changes nothing.
TEST(CollectionDefaults, RemoveTakesTheFirstEqualElementByContent)
{
    auto collection = list_collection<std::string>({"a", "b", "a", "c"});
    std::string sought(1, 'a');
    collection->remove(sought);
    EXPECT_EQ(collection->items, (std::vector<std::string>{"b", "a", "c"}));

    collection->remove("zz");
    EXPECT_EQ(collection->items.size(), 3u);

    // The collection's element comes first, the sought item second.
    collection->remove("C", [](const std::string& element, const std::string& item) {
        return element == "c" && item == "C";
    });
    EXPECT_EQ(collection->items, (std::vector<std::string>{"b", "a"}));
}

// add_all appends in order, duplicates included. remove_all removes the first match of each item
// and skips items that are absent, such as 9.
TEST(CollectionDefaults, AddAllAndRemoveAllGoElementByElement)
{
    auto collection = list_collection<int>({1});
    collection->add_all(counting<int>({2, 3, 2}));
    EXPECT_EQ(collection->items, (std::vector<int>{1, 2, 3, 2}));

    collection->remove_all(counting<int>({2, 9, 1}));
    EXPECT_EQ(collection->items, (std::vector<int>{3, 2}));

    // Null inputs are refused with a logged assertion and leave the items untouched.
    QuorvaleTests::LogCapture log;
    collection->add_all(nullptr);
    collection->remove_all(nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Quorvale::Collection::add_all: assertion 'items != NULL' failed",
                             "Quorvale::Collection::remove_all: assertion 'items != NULL' failed",
                         }));
    EXPECT_EQ(collection->items, (std::vector<int>{3, 2}));
}

TEST(AddressableDefaults, IndexOfAndGetOrDefault)
{
    auto collection = list_collection<std::string>({"x", "y", "y"});
    // index_of reports the first match, and get_or_default gives a default-constructed element for
    // an index past the end.
    EXPECT_EQ(collection->index_of(std::string("y")), 1u);
    EXPECT_EQ(collection->index_of("z"), std::nullopt);
    EXPECT_EQ(collection->index_of("Y", [](const std::string& a, const std::string& b) {
        return a == "y" && b == "Y";
    }),
              1u);
    EXPECT_EQ(collection->get_or_default(1), "y");
    EXPECT_EQ(collection->get_or_default(3), "");
}

// The comparer returns sought minus element: positive means the sought value lies after the
// element. On a miss the index is the insertion point; 45 gives 4, between 40 at 3 and 50 at 4.
TEST(AddressableDefaults, BinarySearchFindsOrPlacesTheValue)
{
    const std::vector<int> sorted{10, 20, 30, 40, 50, 60};
    struct Case {
        int sought;
        bool found;
        uint32_t index;
    };
    const Case cases[] = {
        {10, true, 0}, {40, true, 3}, {60, true, 5}, {5, false, 0}, {70, false, 6}, {45, false, 4}, {15, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sought);
        auto collection = list_collection<int>(sorted);
        // Preset to 99 so the test can tell the search wrote the index.
        uint32_t index = 99;
        EXPECT_EQ(collection->binary_search([&](int element) { return c.sought - element; }, &index), c.found);
        EXPECT_EQ(index, c.index);
    }

    // An empty collection still asks once, about the default element.
    for (int answer : {0, 1, -1}) {
        SCOPED_TRACE(answer);
        auto empty = list_collection<int>();
        std::vector<int> asked;
        uint32_t index = 99;
        bool found = empty->binary_search(
            [&](int element) {
                asked.push_back(element);
                return answer;
            },
            &index);
        EXPECT_EQ(asked, std::vector<int>{0});
        EXPECT_EQ(found, answer == 0);
        EXPECT_EQ(index, answer > 0 ? 1u : 0u);
    }
    // The index pointer may be omitted.
    EXPECT_TRUE(list_collection<int>({7})->binary_search([](int element) { return 7 - element; }));
}

// set_all writes from the start index onward. Starting at 3, 'x' fits, then 'y' at 4 throws
// IndexError; 'x' stays written and 'z' is never read.
TEST(AddressableDefaults, SetAllStopsAtTheFirstFailingWrite)
{
    auto collection = list_collection<char>({'p', 'q', 'r', 's'});
    collection->set_all(2, counting<char>({'a', 'b'}));
    EXPECT_EQ(collection->items, (std::vector<char>{'p', 'q', 'a', 'b'}));

    auto items = counting<char>({'x', 'y', 'z'});
    EXPECT_THROW(collection->set_all(3, items), IndexError);
    EXPECT_EQ(collection->items, (std::vector<char>{'p', 'q', 'a', 'x'}));
    EXPECT_EQ(items->reads, 2);
}

// The tracker moves by index and checks the size on each step, so elements appended mid-loop are
// reached: 1, 2 and 3 append 3, 4 and 5.
TEST(AddressableTracker, WalksByIndexAndSeesElementsAddedOnTheWay)
{
    EXPECT_FALSE(list_collection<int>()->get_tracker()->has_next());

    auto collection = list_collection<int>({1, 2});
    std::vector<int> seen;
    for (int element : *collection) {
        seen.push_back(element);
        if (element < 4)
            collection->add(element + 2);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(AddressableTrackerDeathTest, ReadingPastTheEndEndsTheProcess)
{
    auto collection = list_collection<int>();
    // The expected message is matched as a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(collection->get_tracker()->get_next(), "Tracker:116: assertion failed \\(error == NULL\\): index 0");
}

// A null collection is logged as refused, and the tracker then reports nothing to read.
TEST(AddressableTracker, OverNoCollectionIsRefusedAndYieldsNothing)
{
    QuorvaleTests::LogCapture log;
    AddressableTracker<int> tracker(nullptr);
    EXPECT_FALSE(tracker.has_next());
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "Quorvale::AddressableTracker::AddressableTracker: assertion 'addressable != NULL' failed"});
}
