/*
 * Tests folding and comparison on sequences: aggregate, max and min by key, contains, matches and
 * matches_by, and equals. CountingSource's reads and trackers counters show how far each operation
 * reads. Changing supplies an equal sequence of another class, and LogCapture records the
 * assertions logged for null arguments.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "LogCapture.hpp"
#include "QuerySources.hpp"

#include <string>
#include <utility>
#include <vector>

using namespace Quorvale;
using QuorvaleTests::Changing;
using QuorvaleTests::counting;
using QuorvaleTests::LogCapture;

TEST(Folding, AggregateFoldsInOrderFromACopyOfTheInitialValue)
{
    auto numbers = counting<int>({1, 2, 3});
    // The fold runs 0+1 = 1, 1+2 = 3 and 3+3 = 6.
    EXPECT_EQ(numbers->aggregate(0, [](int sum, const int& x) { return sum + x; }), 6);
    std::string initial = ">";
    auto joined
        = numbers->aggregate(initial, [](const std::string& text, const int& x) { return text + std::to_string(x); });
    EXPECT_EQ(joined, ">123");
    // The fold gives ">" then ">1", ">12" and ">123", while the caller's initial string stays
    // untouched.
    EXPECT_EQ(initial, ">");
    // On an empty source the initial value comes back without the function ever being called.
    EXPECT_EQ(counting<int>({})->aggregate(
                  initial, [](const std::string&, const int&) -> std::string { throw std::logic_error("called"); }),
              ">");
}

TEST(Folding, MaxAndMinKeepTheFirstOfEqualKeys)
{
    using Item = std::pair<int, char>;
    auto key = [](const Item& item) { return item.first; };
    // The keys are 1, 3, -2, 3 and -2. The maximum 3 is first met at 'b' and the minimum -2 at
    // 'c', so ties keep the earlier element.
    auto items = counting<Item>({{1, 'a'}, {3, 'b'}, {-2, 'c'}, {3, 'd'}, {-2, 'e'}});
    EXPECT_EQ(items->max(key), (Item{3, 'b'}));
    EXPECT_EQ(items->min(key), (Item{-2, 'c'}));
    // max and min each read all five elements, which makes 10 reads.
    EXPECT_EQ(items->reads, 10);

    int calls = 0;
    auto counted = [&](const Item&) { return ++calls; };
    EXPECT_EQ(counting<Item>({})->max(counted), std::nullopt);
    EXPECT_EQ(counting<Item>({})->min(counted), std::nullopt);
    // On an empty source both return nullopt without ever calling the key selector.
    EXPECT_EQ(calls, 0);
}

TEST(Folding, ContainsComparesElementFirstAndStopsAtTheFirstMatch)
{
    auto words = counting<std::string>({"pear", "apple", "plum"});
    std::string sought = "apple";
    EXPECT_TRUE(words->contains(sought));
    // The search stops at "apple", the second element.
    EXPECT_EQ(words->reads, 2);
    EXPECT_FALSE(words->contains("fig"));

    std::vector<std::pair<std::string, std::string>> calls;
    // The comparer gets the sequence's element first and the sought item second. "pear" and "PEAR"
    // have the same size, so the first call matches and ends the search.
    EXPECT_TRUE(words->contains("PEAR", [&](const std::string& element, const std::string& item) {
        calls.emplace_back(element, item);
        return element.size() == item.size();
    }));
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, std::string>>{{"pear", "PEAR"}}));
}

TEST(Folding, MatchingComparesPositionByPosition)
{
    using Ints = std::vector<int>;
    // reads_of_mine is how many of mine's elements the comparison reads before deciding.
    struct Case {
        const char* name;
        Ints mine;
        Ints theirs;
        bool matches;
        int reads_of_mine;
    };
    // "mine longer" reads a third element before finding that theirs has ended. "same elements in
    // another order" fails on the first pair, so it reads only one element.
    const std::vector<Case> cases = {
        {"equal", {1, 2}, {1, 2}, true, 2},
        {"other longer", {1, 2}, {1, 2, 3}, false, 2},
        {"mine longer", {1, 2, 3}, {1, 2}, false, 3},
        {"both empty", {}, {}, true, 0},
        {"same elements in another order", {1, 2}, {2, 1}, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mine = counting<int>(c.mine);
        auto theirs = counting<int>(c.theirs);
        EXPECT_EQ(mine->matches(theirs), c.matches);
        EXPECT_EQ(mine->reads, c.reads_of_mine);
        // For two int sequences equals gives the same answer as matches.
        EXPECT_EQ(mine->equals(theirs), c.matches);
    }

    auto words = counting<std::string>({"Ab", "cd"});
    auto others = counting<std::string>({"xAb", "ycd"});
    // The selected texts compare by content with the default equality.
    EXPECT_TRUE(words->matches_by(others, [](const std::string& w) { return w.substr(w.size() - 2); }));
    EXPECT_FALSE(words->matches(others));
    EXPECT_TRUE(
        words->matches(others, [](const std::string& a, const std::string& b) { return a.size() + 1 == b.size(); }));
}

TEST(Folding, EqualsIsIdentityFirstThenMatching)
{
    auto once = counting<int>({1, 2});
    EXPECT_TRUE(once->equals(once));
    // Identity answers first, so no tracker is started.
    EXPECT_EQ(once->trackers, 0);
    // Equal values of another element type (long) are still not equal.
    EXPECT_FALSE(once->equals(counting<long>({1, 2})));
    // A Changing<int> with the same elements counts as equal, although it is a different class.
    EXPECT_TRUE(once->equals(std::make_shared<Changing<int>>(std::vector<int>{1, 2})));

    int reads = once->reads;
    LogCapture log;
    EXPECT_FALSE(once->matches(nullptr));
    EXPECT_FALSE(once->matches_by(nullptr, [](const int& x) { return x; }));
    EXPECT_FALSE(once->equals(nullptr));
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Quorvale::Enumerable::matches: assertion 'other != NULL' failed",
                             "Quorvale::Enumerable::matches_by: assertion 'other != NULL' failed",
                             "Quorvale::Enumerable::equals: assertion 'other != NULL' failed",
                         }));
    // Each null call logs its assertion and returns false without reading from once.
    EXPECT_EQ(once->reads, reads);
}
