/*
 * Checks a vector that stays sorted as elements are added, for both traversal and positional
 * access. It also checks where an element equal to an existing one is placed. One test counts the
 * comparisons that adding at either end costs. The last tests cover removal, out-of-range access
 * and adding the vector to itself.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "Reading.hpp"

using namespace Quorvale;
using DataStructures::SortedVector;

using QuorvaleTests::items_of;

namespace {

// Orders by the first character only, so "2a" and "2b" are equal and the second
// character shows where an equal element went.
int by_rank(const std::string& a, const std::string& b) { return Operators::Comparison<char>{}(a[0], b[0]); }

} // namespace

TEST(SortedVector, KeepsAscendingOrderForTraversalAndPositions)
{
    auto sorted = std::make_shared<SortedVector<int>>();
    for (int n : {3, 1, 2})
        sorted->add(n);
    EXPECT_EQ(items_of(*sorted), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(sorted->get(0), 1);
    EXPECT_EQ(sorted->get(2), 3);
    EXPECT_EQ(sorted->peek_count(), 3u);
    EXPECT_EQ(sorted->get_length(), 3u);
    EXPECT_EQ(sorted->get_info()->get_category(), EnumerableCategory::IN_MEMORY);

    auto texts = std::make_shared<SortedVector<std::string>>();
    texts->add_all(QuorvaleTests::counting<std::string>({"pear", "apple", "fig"}));
    EXPECT_EQ(items_of(*texts), (std::vector<std::string>{"apple", "fig", "pear"}));
    EXPECT_EQ(std::make_shared<SortedVector<int>>()->peek_count(), 0u);
}

// In each case the new element goes just before the equal element found. For example, "2b" lands
// in front of "2a", and "3b" in front of "3a".
TEST(SortedVector, EqualElementsGoInFrontOfTheEqualOneMet)
{
    struct Case {
        const char* name;
        std::vector<std::string> before;
        std::string added;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {"equal to the last", {"1a", "2a"}, "2b", {"1a", "2b", "2a"}},
        {"equal to the first", {"1a", "3a"}, "1b", {"1b", "1a", "3a"}},
        {"equal to one in the middle", {"1a", "2a", "3a", "4a", "5a"}, "3b", {"1a", "2a", "3b", "3a", "4a", "5a"}},
        {"between the middle ones", {"1a", "2a", "4a", "6a", "7a"}, "5a", {"1a", "2a", "4a", "5a", "6a", "7a"}},
        {"second", {"1a", "3a", "5a"}, "2a", {"1a", "2a", "3a", "5a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparitor reads only the first character, so elements with the same digit compare
        // equal.
        auto sorted = std::make_shared<SortedVector<std::string>>(by_rank);
        for (const auto& item : c.before)
            sorted->add(item);
        sorted->add(c.added);
        EXPECT_EQ(items_of(*sorted), c.after);
    }
}

TEST(SortedVector, ElementsAtEitherEndCostFewComparisons)
{
    int comparisons = 0;
    // The wrapper counts each comparison before passing it to the default ordering, so the test
    // sees how many comparisons each add made.
    auto counting_compare = [&](const int& a, const int& b) {
        ++comparisons;
        return Operators::Comparison<int>{}(a, b);
    };
    auto ascending = std::make_shared<SortedVector<int>>(counting_compare);
    for (int n = 0; n < 6; ++n) {
        comparisons = 0;
        ascending->add(n);
        // Adding in ascending order must cost no comparison for the first element and one for each
        // later one.
        EXPECT_EQ(comparisons, n == 0 ? 0 : 1) << "adding " << n;
    }
    auto descending = std::make_shared<SortedVector<int>>(counting_compare);
    for (int n = 5; n >= 0; --n) {
        comparisons = 0;
        descending->add(n);
        // Adding in descending order must cost no comparison for the first element, one for the
        // second, and three for each after that.
        EXPECT_EQ(comparisons, n == 5 ? 0 : n == 4 ? 1 : 3) << "adding " << n;
    }
    EXPECT_EQ(items_of(*descending), items_of(*ascending));
}

TEST(SortedVector, RemovesAndFailsAsItsVector)
{
    auto sorted = std::make_shared<SortedVector<int>>();
    // The range holds 0 to 5. Removing 3, then the first value above 3 (which is 4), then
    // everything below 2 leaves 2 and 5.
    sorted->add_all(iterate_range(0, 6, 1));
    sorted->remove(3);
    sorted->remove_first_where([](int n) { return n > 3; });
    sorted->remove_all_where([](int n) { return n < 2; });
    EXPECT_EQ(items_of(*sorted), (std::vector<int>{2, 5}));
    // Reading past the end gives nullopt from try_get, but get throws.
    EXPECT_EQ(sorted->try_get(2), std::nullopt);
    try {
        sorted->get(2);
        FAIL() << "read past the end";
    } catch (const IndexError& error) {
        EXPECT_EQ(error.message(), "Tried to access index 2 on a vector with 2 item(s)");
    }
    sorted->clear();
    EXPECT_EQ(sorted->count(), 0u);
}

TEST(SortedVector, AddingItselfAddsWhatItHeld)
{
    auto sorted = std::make_shared<SortedVector<int>>();
    sorted->add_all(iterate_these(3, 1, 2));
    // Each of the three values ends up twice, so the add takes only what the vector held when it
    // began and not what it appends.
    sorted->add_all(sorted);
    EXPECT_EQ(items_of(*sorted), (std::vector<int>{1, 1, 2, 2, 3, 3}));
}
