/*
 * Checks partition, which reads its input once when called and keeps two ordered halves, the
 * elements the predicate accepts and those it rejects, with get_all_items giving the matching half
 * followed by the other. Later reads of the halves touch neither input nor predicate, changes to
 * the input afterwards do not reach them, and a null input logs an assertion and yields null.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "LogCapture.hpp"

using namespace Quorvale;
using QuorvaleTests::counting;

namespace {

std::vector<int> items_of(Enumerable<int>& sequence) { return sequence.to_array(); }

bool is_even(const int& x) { return x % 2 == 0; }

} // namespace

TEST(Partition, SplitsKeepingTheOrderOfBothHalves)
{
    struct Case {
        std::vector<int> input;
        std::vector<int> matching;
        std::vector<int> non_matching;
    };
    // Covers empty input, mixed orders, all matching and none matching.
    const Case cases[] = {
        {{}, {}, {}},
        {{1, 2, 3, 4}, {2, 4}, {1, 3}},
        {{6, 5, 4, 3, 2, 1}, {6, 4, 2}, {5, 3, 1}},
        {{2, 8}, {2, 8}, {}},
        {{7}, {}, {7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.input));
        auto partition = counting<int>(c.input)->partition(is_even);
        EXPECT_EQ(items_of(*partition->get_matching()), c.matching);
        EXPECT_EQ(items_of(*partition->get_non_matching()), c.non_matching);
        auto all = c.matching;
        all.insert(all.end(), c.non_matching.begin(), c.non_matching.end());
        EXPECT_EQ(items_of(*partition->get_all_items()), all);
        // The matching half knows its count without being read.
        EXPECT_EQ(partition->get_matching()->peek_count(), c.matching.size());
    }
}

TEST(Partition, ReadsItsInputOnceAndCallsThePredicateOncePerElement)
{
    auto source = counting<int>({3, 1, 4, 1, 5});
    std::vector<int> tested;
    auto partition = source->partition([&](const int& x) {
        tested.push_back(x);
        return x > 2;
    });
    // The predicate already ran for every element, in input order, inside partition itself.
    EXPECT_EQ(tested, (std::vector<int>{3, 1, 4, 1, 5}));
    EXPECT_EQ(source->trackers, 1);
    EXPECT_EQ(source->reads, 5);

    // Reading the halves, again and again, neither tests nor reads the input.
    for (int pass = 0; pass < 2; ++pass) {
        // All items lists the matching 3, 4, 5 before the non-matching 1, 1.
        EXPECT_EQ(items_of(*partition->get_all_items()), (std::vector<int>{3, 4, 5, 1, 1}));
        EXPECT_EQ(items_of(*partition->get_non_matching()), (std::vector<int>{1, 1}));
    }
    EXPECT_EQ(tested.size(), 5u);
    EXPECT_EQ(source->reads, 5);
}

TEST(Partition, HoldsSnapshotsThatLaterChangesDoNotReach)
{
    auto vector = std::make_shared<DataStructures::Vector<int>>();
    vector->add(1);
    vector->add(2);
    auto partition = vector->partition(is_even);
    // Adding 4 and removing 1 after the split leaves both halves as they were.
    vector->add(4);
    vector->remove_at(0);
    EXPECT_EQ(items_of(*partition->get_matching()), std::vector<int>{2});
    EXPECT_EQ(items_of(*partition->get_non_matching()), std::vector<int>{1});
}

TEST(Partition, OfAnEndlessInputThroughTake)
{
    auto naturals = iterate_on<int>([next = 0]() mutable { return Generators::GeneratorResult<int>::item(next++); });
    // take(7) makes the endless generator finite, so partition can read all of it.
    auto partition = naturals->take(7)->partition(is_even);
    EXPECT_EQ(items_of(*partition->get_matching()), (std::vector<int>{0, 2, 4, 6}));
    EXPECT_EQ(items_of(*partition->get_non_matching()), (std::vector<int>{1, 3, 5}));
}

TEST(Partition, NeedsItsItems)
{
    QuorvaleTests::LogCapture log;
    EXPECT_EQ(Partition<int>::create(nullptr, is_even), nullptr);
    EXPECT_EQ(log.lines, std::vector<std::string>{"Quorvale::Partition::create: assertion 'items != NULL' failed"});
}
