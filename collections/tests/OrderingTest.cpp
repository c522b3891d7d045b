/*
 * Checks how order_by, order_by_descending, order_by_complex and sort arrange a sequence: equal
 * keys keep input order in both directions, numeric and text keys order by value, and later keys
 * decide only ties. Sources come from counting and Changing, and results are read through
 * via_tracker. OrderConfiguration is also built by hand to show that a comparison built from it
 * keeps only the keys present at that moment, and that each pass over a sorted sequence sorts its
 * current input again.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "QuerySources.hpp"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace Quorvale;
using QuorvaleTests::Changing;
using QuorvaleTests::counting;
using QuorvaleTests::via_tracker;

namespace {

struct Player {
    std::string name;
    std::string team;
    int score;
    bool operator==(const Player&) const = default;
};

// Collects each player's name in the order the sequence yields them, so tests compare orders by
// name alone.
std::vector<std::string> names(const std::shared_ptr<Enumerable<Player>>& players)
{
    std::vector<std::string> result;
    for (const auto& player : via_tracker(players))
        result.push_back(player.name);
    return result;
}

// Pairs each key with its input index, orders by the key and returns the indices in output order,
// which shows how ties were placed. For {4000000000, 1, 3000000000, 1} the two 1s come first as 1
// then 3, then 2, then 0.
template <class K> std::vector<size_t> order_of(std::vector<K> keys, bool descending = false)
{
    std::vector<std::pair<size_t, K>> indexed;
    for (size_t i = 0; i < keys.size(); ++i)
        indexed.emplace_back(i, keys[i]);
    auto source = counting(indexed);
    auto key = [](const std::pair<size_t, K>& item) { return item.second; };
    auto ordered = descending ? source->order_by_descending(key) : source->order_by(key);
    std::vector<size_t> positions;
    for (const auto& item : via_tracker(ordered))
        positions.push_back(item.first);
    return positions;
}

} // namespace

TEST(Ordering, EqualKeysKeepTheirInputOrderInBothDirections)
{
    auto players = counting<Player>({{"a", "x", 1}, {"b", "x", 1}, {"c", "x", 0}});
    auto score = [](const Player& p) { return p.score; };
    // Ascending puts c (score 0) first, then a and b, tied at 1, in input order; descending keeps
    // a before b too, so it is not the ascending result reversed.
    EXPECT_EQ(names(players->order_by(score)), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(names(players->order_by_descending(score)), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Ordering, DefaultKeyComparisonsOrderByValue)
{
    constexpr auto u32_max = std::numeric_limits<uint32_t>::max();
    constexpr auto u64_max = std::numeric_limits<uint64_t>::max();
    EXPECT_EQ(order_of<unsigned>({4000000000u, 1u, 3000000000u, 1u}), (std::vector<size_t>{1, 3, 2, 0}));
    // Descending over {u32_max, 0, 5} gives indices 0, 2, 1: the top unsigned value stays the
    // largest.
    EXPECT_EQ(order_of<unsigned>({u32_max, 0u, 5u}, true), (std::vector<size_t>{0, 2, 1}));
    EXPECT_EQ(order_of<uint64_t>({u64_max, 0, uint64_t{1} << 63}), (std::vector<size_t>{1, 2, 0}));
    EXPECT_EQ(order_of<unsigned char>({200, 7, 130}), (std::vector<size_t>{1, 2, 0}));
    EXPECT_EQ(order_of<int>({std::numeric_limits<int>::min(), 3, -1}), (std::vector<size_t>{0, 2, 1}));
    EXPECT_EQ(order_of<double>({0.5, -2.25, 0.25}), (std::vector<size_t>{1, 2, 0}));
    EXPECT_EQ(order_of<bool>({true, false, true}), (std::vector<size_t>{1, 0, 2}));
    // Text byte by byte: upper case before lower case.
    EXPECT_EQ(order_of<std::string>({"beta", "alpha", "Beta"}), (std::vector<size_t>{2, 1, 0}));
}

TEST(Ordering, DescendingCallsTheKeyComparisonWithItsOperandsSwapped)
{
    std::vector<std::pair<int, int>> calls;
    CompareDelegate<int> recorded = [&](const int& a, const int& b) {
        calls.emplace_back(a, b);
        // Returns -1, 0 or 1 by the usual ordering while recording each operand pair.
        return a < b ? -1 : a > b;
    };
    auto identity = [](const int& x) { return x; };
    auto source = counting<int>({1, 2});

    EXPECT_EQ(via_tracker(source->order_by(identity, recorded)), (std::vector<int>{1, 2}));
    // Two elements need one call, and ascending passes the later element first: (2, 1).
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{2, 1}}));
    calls.clear();
    EXPECT_EQ(via_tracker(source->order_by_descending(identity, recorded)), (std::vector<int>{2, 1}));
    // Descending makes the same single call with the operands swapped, (1, 2).
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 2}}));

    // A comparison that puts every new element after the earlier ones keeps input order.
    auto always_after = [](const int&, const int&) { return 1; };
    auto mixed = counting<int>({3, 1, 2});
    EXPECT_EQ(via_tracker(mixed->order_by(identity, always_after)), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(via_tracker(mixed->sort(always_after)), (std::vector<int>{3, 1, 2}));
}

TEST(Ordering, SeveralKeysConsultLaterKeysOnlyOnTies)
{
    auto players = counting<Player>(
        {{"ann", "red", 3}, {"bob", "blue", 5}, {"cid", "red", 9}, {"dan", "blue", 5}, {"eve", "red", 3}});
    int score_keys = 0;
    // Team is the first key, ascending, so blue (bob, dan) precedes red; score then breaks ties
    // descending, putting cid (9) before ann and eve (3), while the equal scores of bob and dan
    // and of ann and eve keep input order.
    auto by_team_then_best = players->order_by_complex([&](const auto& config) {
        config->order_by([](const Player& p) { return p.team; })->then_by_descending([&](const Player& p) {
            ++score_keys;
            return p.score;
        });
    });
    EXPECT_EQ(names(by_team_then_best), (std::vector<std::string>{"bob", "dan", "cid", "ann", "eve"}));
    EXPECT_GT(score_keys, 0);

    // A custom comparison of a later key, and order_by called twice acting as then_by.
    auto by_name_length = players->order_by_complex([](const auto& config) {
        // Score descending comes first; the second order_by adds name as a later key, and
        // b.compare(a) reverses it, so bob and dan (both 5) come out dan, bob, and ann and eve
        // (both 3) come out eve, ann.
        config->order_descending([](const Player& p) { return p.score; });
        config->order_by([](const Player& p) { return p.name; },
                         [](const std::string& a, const std::string& b) { return b.compare(a); });
    });
    EXPECT_EQ(names(by_name_length), (std::vector<std::string>{"cid", "dan", "bob", "eve", "ann"}));
}

TEST(Ordering, ABuiltComparisonIgnoresKeysAddedLater)
{
    auto config = std::make_shared<OrderConfiguration<std::pair<int, int>>>();
    // Built before any key, this comparison reports every pair equal.
    auto none = config->build_comparitor();
    auto then = config->order_by([](const std::pair<int, int>& p) { return p.first; });
    // Built after the first key only; the then_by added next does not reach it.
    auto first_only = config->build_comparitor();
    then->then_by([](const std::pair<int, int>& p) { return p.second; });
    auto both = config->build_comparitor();

    EXPECT_EQ(none({1, 2}, {0, 0}), 0);
    EXPECT_EQ(first_only({1, 2}, {1, 3}), 0);
    EXPECT_LT(both({1, 2}, {1, 3}), 0);
    EXPECT_EQ(config->comparitors().size(), 2u);

    // Without keys a sort keeps its input order.
    auto source = counting<std::pair<int, int>>({{2, 0}, {1, 0}});
    EXPECT_EQ(via_tracker(source->sort(none)), (std::vector<std::pair<int, int>>{{2, 0}, {1, 0}}));
}

TEST(Ordering, EachPassSortsAfreshAndSmallInputsNeedNoComparison)
{
    int comparisons = 0;
    int keys = 0;
    auto counted_compare = [&](const int& a, const int& b) {
        ++comparisons;
        return a - b;
    };
    auto key = [&](const int& x) {
        ++keys;
        return x;
    };
    // Empty and single-element inputs finish without a single comparison or key call.
    EXPECT_EQ(via_tracker(counting<int>({})->sort(counted_compare)), std::vector<int>{});
    EXPECT_EQ(via_tracker(counting<int>({7})->sort(counted_compare)), std::vector<int>{7});
    EXPECT_EQ(via_tracker(counting<int>({7})->order_by(key)), std::vector<int>{7});
    EXPECT_EQ(comparisons + keys, 0);

    // Changing exposes its items, so the input can grow between passes over the same sorted
    // sequence.
    auto source = std::make_shared<Changing<int>>(std::vector<int>{3, 1, 2});
    auto sorted = source->sort(counted_compare);
    EXPECT_EQ(via_tracker(sorted), (std::vector<int>{1, 2, 3}));
    int first_pass = comparisons;
    source->items.push_back(0);
    EXPECT_EQ(via_tracker(sorted), (std::vector<int>{0, 1, 2, 3}));
    // The total must reach at least twice the first pass, so the second pass over four items made
    // at least as many comparisons as the first over three and did not reuse the earlier order; 3
    // comparisons first require at least 6 in all.
    EXPECT_GT(comparisons, 2 * first_pass - 1);
}
