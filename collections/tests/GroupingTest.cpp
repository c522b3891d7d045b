/*
 * Tests the grouping operations: group_by and histogram keyed by the first occurrence of each key,
 * group_adjacent_by splitting into runs of equal keys, and Grouping itself. read_groups and
 * read_counts turn results into vectors of key and elements or key and count, so expectations are
 * plain literals. CountingSource's trackers and reads counters show that the operations are lazy
 * and how often they traverse the input. LogCapture records the assertions logged for null inputs.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <utility>

#include "CountingSource.hpp"
#include "LogCapture.hpp"

using namespace Quorvale;
using QuorvaleTests::counting;

namespace {

// Groups is an ordered list of each key with its elements.
template <class TKey, class T> using Groups = std::vector<std::pair<TKey, std::vector<T>>>;

// The key and elements of every grouping, each grouping read after the whole result.
template <class TKey, class T> Groups<TKey, T> read_groups(Enumerable<std::shared_ptr<Grouping<TKey, T>>>& result)
{
    std::vector<std::shared_ptr<Grouping<TKey, T>>> groupings;
    // All groupings are collected before any of them is read, which checks that they stay readable
    // after the outer traversal has finished.
    result.iterate([&](const std::shared_ptr<Grouping<TKey, T>>& grouping) { groupings.push_back(grouping); });
    Groups<TKey, T> groups;
    for (const auto& grouping : groupings)
        groups.emplace_back(grouping->get_key(), grouping->to_array());
    return groups;
}

// Collects each key with its count in the order the result yields them.
template <class TKey> std::vector<std::pair<TKey, uint32_t>> read_counts(Enumerable<std::shared_ptr<KeyCountPair<TKey>>>& result)
{
    std::vector<std::pair<TKey, uint32_t>> counts;
    result.iterate([&](const std::shared_ptr<KeyCountPair<TKey>>& pair) {
        counts.emplace_back(pair->get_key(), pair->get_count());
    });
    return counts;
}

// Key selector used throughout: a word's first character.
char first_letter(const std::string& word) { return word.front(); }

} // namespace

TEST(GroupBy, YieldsGroupingsInTheOrderTheKeysFirstOccur)
{
    auto source = counting<std::string>({"a1", "b1", "a2", "c1", "b2"});
    auto groups = source->group_by(first_letter);
    // Building the grouping starts no traversal of the source.
    EXPECT_EQ(source->trackers, 0);

    const Groups<char, std::string> expected{{'a', {"a1", "a2"}}, {'b', {"b1", "b2"}}, {'c', {"c1"}}};
    EXPECT_EQ(read_groups(*groups), expected);
    // Every traversal reads the source once, through its own cache, however many
    // groupings read it; the groupings stay readable after the traversal.
    EXPECT_EQ(source->trackers, 1);
    EXPECT_EQ(source->reads, 5);
    EXPECT_EQ(read_groups(*groups), expected);
    EXPECT_EQ(source->trackers, 2);
    // The second traversal reads all five elements again, which brings the total to 10.
    EXPECT_EQ(source->reads, 10);

    // An empty source yields no groupings at all.
    EXPECT_EQ(read_groups(*counting<std::string>({})->group_by(first_letter)), (Groups<char, std::string>{}));
}

TEST(GroupBy, ComparesKeysWithTheGivenEqualityWhileTheResultLives)
{
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    // The equality captures token, so watch shows whether the result still holds the equality.
    auto same_letter = [token](const char& a, const char& b) { return std::tolower(a) == std::tolower(b); };
    auto groups = counting<std::string>({"Apple", "banana", "avocado", "Blueberry"})->group_by(first_letter, std::move(same_letter));
    token.reset();

    // A group's key comes from its first element, 'A' from "Apple" and 'b' from "banana", and
    // case-insensitive equality joins "avocado" and "Blueberry" to those groups.
    const Groups<char, std::string> expected{{'A', {"Apple", "avocado"}}, {'b', {"banana", "Blueberry"}}};
    EXPECT_EQ(read_groups(*groups), expected);
    EXPECT_EQ(read_groups(*groups), expected);
    EXPECT_FALSE(watch.expired());
    groups.reset();
    // The result keeps the equality, and so its capture, alive until the result is released.
    EXPECT_TRUE(watch.expired());
}

TEST(Histogram, CountsEachDistinctKeyInOrderOfFirstOccurrence)
{
    auto letters = counting<std::string>({"x", "y", "x"});
    EXPECT_EQ(read_counts(*letters->histogram()), (std::vector<std::pair<std::string, uint32_t>>{{"x", 2}, {"y", 1}}));

    auto numbers = counting<int>({1, 2, 3, 4, 5});
    // The odd numbers 1, 3 and 5 give false 3 times, and the even numbers 2 and 4 give true 2
    // times. false comes first because 1 comes first.
    auto parities = numbers->histogram_by([](int n) { return n % 2 == 0; });
    EXPECT_EQ(numbers->reads, 0);
    EXPECT_EQ(read_counts(*parities), (std::vector<std::pair<bool, uint32_t>>{{false, 3}, {true, 2}}));
    // Building reads nothing, and counting takes exactly one traversal.
    EXPECT_EQ(numbers->trackers, 1);

    EXPECT_EQ(read_counts(*counting<int>({})->histogram()), (std::vector<std::pair<int, uint32_t>>{}));
}

TEST(GroupAdjacentBy, SplitsTheInputIntoRunsOfEqualKeys)
{
    // The rows are: no elements, a single element, one run, and a key that returns after a
    // different run, which starts a new group.
    const std::vector<std::pair<std::vector<int>, Groups<int, int>>> cases{
        {{}, {}},
        {{7}, {{7, {7}}}},
        {{3, 3, 3}, {{3, {3, 3, 3}}}},
        {{1, 1, 2, 2, 2, 1}, {{1, {1, 1}}, {2, {2, 2, 2}}, {1, {1}}}},
    };
    for (size_t row = 0; row < cases.size(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        auto runs = counting<int>(cases[row].first)->group_adjacent_by([](int n) { return n; });
        EXPECT_EQ(read_groups(*runs), cases[row].second);
    }

    auto words = counting<std::string>({"a1", "a2", "b1", "a3"})->group_adjacent_by(first_letter);
    // 'a' comes back after 'b', so it forms a separate third group instead of joining the first.
    EXPECT_EQ(read_groups(*words), (Groups<char, std::string>{{'a', {"a1", "a2"}}, {'b', {"b1"}}, {'a', {"a3"}}}));
}

TEST(GroupAdjacentBy, SelectsEachKeyOnceAndOnceMoreWhereAGroupStarts)
{
    int selections = 0;
    int comparisons = 0;
    auto select = [&](const std::string& word) {
        ++selections;
        return word.front();
    };
    auto equal = [&](const char& a, const char& b) {
        ++comparisons;
        return a == b;
    };
    auto runs = counting<std::string>({"pear", "plum", "fig", "kiwi", "kale"})->group_adjacent_by(select, equal);
    EXPECT_EQ(read_groups(*runs),
              (Groups<char, std::string>{{'p', {"pear", "plum"}}, {'f', {"fig"}}, {'k', {"kiwi", "kale"}}}));
    // Five words give five selections plus two more, one for each group that starts after a change
    // of key (fig and kiwi). The four comparisons are one per adjacent pair.
    EXPECT_EQ(selections, 7);
    EXPECT_EQ(comparisons, 4);

    selections = comparisons = 0;
    EXPECT_EQ(read_groups(*counting<std::string>({})->group_adjacent_by(select, equal)), (Groups<char, std::string>{}));
    // An empty source calls neither the selector nor the equality.
    EXPECT_EQ(selections + comparisons, 0);
}

TEST(GroupAdjacentBy, IsLazyAndHandsOutSealedCopies)
{
    auto source = counting<int>({1, 1, 2}, true);
    auto runs = source->group_adjacent_by([](int n) { return n; });
    EXPECT_EQ(source->trackers, 0);
    EXPECT_EQ(runs->get_type().name(), "QuorvaleModifiersGroupSequential");
    EXPECT_EQ(runs->get_element_type().name(), "QuorvaleGrouping");
    // The number of runs is unknown up front even though the source's own count is known, so
    // count() has to traverse, which makes one tracker.
    EXPECT_FALSE(runs->peek_count().has_value());
    EXPECT_EQ(runs->count(), 2u);
    EXPECT_EQ(source->trackers, 1);

    auto first = runs->first();
    EXPECT_EQ(first->get_inner()->get_type().name(), "QuorvaleModifiersSealed");
    EXPECT_EQ(first->to_array(), (std::vector<int>{1, 1}));
    // Taking the first run and reading its elements add one more traversal of the source, which
    // brings trackers to 2.
    EXPECT_EQ(source->trackers, 2);
}

TEST(GroupAdjacentBy, NeedsAnInput)
{
    QuorvaleTests::LogCapture log;
    // A null input makes create log one assertion and return null.
    EXPECT_EQ((Modifiers::GroupSequential<int, int>::create(nullptr, [](const int& n) { return n; })), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Quorvale::Modifiers::GroupSequential::create: assertion 'input != NULL' failed");
}

TEST(Grouping, MadeWithoutItemsLogsAndReadsAsEmpty)
{
    QuorvaleTests::LogCapture log;
    // Null items are logged once in the constructor. The key is still kept, and count and to_array
    // each log their own assertion and read as empty.
    auto grouping = std::make_shared<Grouping<int, int>>(7, nullptr);
    EXPECT_EQ(grouping->get_key(), 7);
    EXPECT_EQ(grouping->count(), 0u);
    EXPECT_TRUE(grouping->to_array().empty());
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Quorvale::Grouping::Grouping: assertion 'items != NULL' failed",
                             "Quorvale::Enumerable::count: assertion 'self != NULL' failed",
                             "Quorvale::Enumerable::to_array: assertion 'self != NULL' failed",
                         }));
}
