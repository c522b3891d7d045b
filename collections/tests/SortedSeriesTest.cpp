/*
 * Checks a red-black tree series that keeps values sorted by a comparitor, reading its private
 * state directly to verify the tree. A nested inspector walks the tree in order, checking colours,
 * parent links, ascending node keys and black heights, and counts nodes and values. The tests put
 * values into the series and then compare what a tracker reads back with the expected order. They
 * also check the node count and the tree height. A randomized test replays the same changes on a
 * stably sorted vector and requires both to agree at the end.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "LogCapture.hpp"
#include "QuerySources.hpp"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Quorvale;
using DataStructures::SortedSeries;
using QuorvaleTests::counting;
using QuorvaleTests::via_tracker;

namespace Quorvale::detail {

// Checks the tree's invariants from inside: red-black colouring, parent links, keys
// strictly ascending, runs of equal values, and the value count.
template <class T> struct SortedSeriesInspector {
    // Totals from one walk; height counts the root as depth 1, so a one-node tree has height 1.
    struct Report {
        size_t nodes = 0;
        size_t values = 0;
        int height = 0;
    };

    // Checks the sentinel and root colours first, then walks the whole tree once, and finally
    // requires the values counted in nodes to equal get_length.
    static Report check(SortedSeries<T>& series)
    {
        Report report;
        // Every empty child points at this one sentinel, so the walk recognises a leaf by
        // comparing addresses, not by null.
        const auto* nil = &series.nil_;
        EXPECT_FALSE(nil->is_red);
        if (series.root_ != nil) {
            EXPECT_EQ(series.root_->parent, nullptr);
            EXPECT_FALSE(series.root_->is_red);
        }
        // Shared by reference across the recursion, so each node is compared with the node visited
        // just before it in order; it stays null until the first node.
        const T* previous_key = nullptr;
        walk(series, series.root_, report, previous_key, 1);
        EXPECT_EQ(report.values, series.get_length());
        return report;
    }

private:
    // Returns the black height of the subtree, counting the sentinel as 1: a black node with two
    // empty children gives 1 + 1 = 2, and a red one gives 1.
    template <class Node>
    static int walk(SortedSeries<T>& series, Node* node, Report& report, const T*& previous_key, int depth)
    {
        if (node == &series.nil_)
            return 1;
        report.height = std::max(report.height, depth);
        ++report.nodes;
        report.values += node->values.size();
        EXPECT_FALSE(node->values.empty());
        // Each real child must point back to this node, and a red node may not have a red child.
        for (auto* child : {node->left_child, node->right_child}) {
            if (child != &series.nil_) {
                EXPECT_EQ(child->parent, node);
                EXPECT_FALSE(node->is_red && child->is_red);
            }
        }
        // Walking left first means previous_key holds the largest key of the left subtree when
        // this node's key is checked.
        int left = walk(series, node->left_child, report, previous_key, depth + 1);
        // A node's first value stands for its key; every other value it holds must compare equal
        // to it.
        const T& key = node->values.front();
        if (previous_key) {
            // Must be strictly below zero, because two nodes with equal keys would mean equal
            // values were split across nodes.
            EXPECT_LT(series.comparitor_(*previous_key, key), 0);
        }
        for (const auto& value : node->values)
            EXPECT_EQ(series.comparitor_(value, key), 0);
        previous_key = &key;
        int right = walk(series, node->right_child, report, previous_key, depth + 1);
        // Both sides must have the same black height at every node; this is what bounds the tree's
        // height.
        EXPECT_EQ(left, right);
        return left + (node->is_red ? 0 : 1);
    }
};

} // namespace Quorvale::detail

namespace {

using Tagged = std::pair<int, std::string>;
using Inspector = Quorvale::detail::SortedSeriesInspector<Tagged>;

// Compares only the number and returns -1, 0 or 1, because the bool from the second test converts
// to 1 or 0. Pairs with the same number are therefore equal, and their tags show arrival order.
std::shared_ptr<SortedSeries<Tagged>> by_key()
{
    return std::make_shared<SortedSeries<Tagged>>(
        [](const Tagged& a, const Tagged& b) { return a.first < b.first ? -1 : a.first > b.first; });
}

// Reads the series through a tracker and keeps only the tags, in the order the tracker yields
// them.
std::vector<std::string> tags(const std::shared_ptr<SortedSeries<Tagged>>& series)
{
    std::vector<std::string> result;
    for (const auto& item : via_tracker(series))
        result.push_back(item.second);
    return result;
}

} // namespace

TEST(SortedSeries, EqualValuesShareANodeInArrivalOrder)
{
    // Keys 2, 1, 2, 3 make three nodes because both key-2 values share one node; "b1" stays before
    // "b2" because it arrived first.
    auto series = by_key();
    for (const Tagged& item : std::vector<Tagged>{{2, "b1"}, {1, "a"}, {2, "b2"}, {3, "c"}})
        series->add(item);
    EXPECT_EQ(tags(series), (std::vector<std::string>{"a", "b1", "b2", "c"}));
    EXPECT_EQ(series->get_length(), 4u);
    EXPECT_EQ(series->peek_count(), 4u);
    EXPECT_EQ(Inspector::check(*series).nodes, 3u);
    EXPECT_EQ(series->get_info()->get_category(), EnumerableCategory::IN_MEMORY);
}

TEST(SortedSeries, RemovalsTakeValuesInOrderAndNodesWithTheirLastValue)
{
    auto series = by_key();
    series->add_all(counting<Tagged>({{2, "b1"}, {1, "a"}, {2, "b2"}, {3, "c"}, {1, "a2"}}));

    // A predicate that always matches removes just the first value in order, "a", which leaves
    // "a2" alone in the key-1 node.
    series->remove_first_where([](const Tagged&) { return true; });
    EXPECT_EQ(tags(series), (std::vector<std::string>{"a2", "b1", "b2", "c"}));
    series->remove_first_where([](const Tagged& item) { return item.second == "b1"; });
    // "b2" is still there, so the key-2 node survives and the count stays at three.
    EXPECT_EQ(Inspector::check(*series).nodes, 3u);
    series->remove(Tagged{3, "c"});
    // The key-3 node went with its only value "c", so this call finds nothing to remove.
    series->remove(Tagged{3, "missing"});
    EXPECT_EQ(tags(series), (std::vector<std::string>{"a2", "b2"}));

    std::vector<std::string> asked;
    // Recording each value the predicate is asked about shows that every remaining value is
    // visited once, in sorted order.
    series->remove_all_where([&](const Tagged& item) {
        asked.push_back(item.second);
        return true;
    });
    EXPECT_EQ(asked, (std::vector<std::string>{"a2", "b2"}));
    EXPECT_EQ(series->get_length(), 0u);
    EXPECT_EQ(Inspector::check(*series).nodes, 0u);
    EXPECT_TRUE(via_tracker(series).empty());

    // An empty series takes every removal without change.
    series->remove_first_where([](const Tagged&) { return true; });
    series->remove_all_where([](const Tagged&) { return true; });
    series->clear();
    EXPECT_EQ(series->peek_count(), 0u);
}

TEST(SortedSeries, StaysBalancedAndStableThroughMixedChanges)
{
    // A fixed seed makes every run apply the same sequence of changes.
    std::mt19937 random(20240611);
    auto series = by_key();
    std::vector<Tagged> model; // stably sorted by key
    int serial = 0;
    // upper_bound puts the new item after every model item with an equal key, which matches
    // arrival order inside a node.
    auto insert = [&](int key) {
        Tagged item{key, std::to_string(serial++)};
        series->add(item);
        auto at = std::upper_bound(model.begin(), model.end(), item,
                                   [](const Tagged& a, const Tagged& b) { return a.first < b.first; });
        model.insert(at, item);
    };
    // Adding keys in ascending order would make an unbalanced tree a chain. Here 1000 nodes must
    // fit within 2 * log2(1001), about 19.9 levels.
    for (int key = 0; key < 1000; ++key)
        insert(key);
    auto report = Inspector::check(*series);
    EXPECT_LE(report.height, 2 * std::log2(report.nodes + 1));

    for (int step = 0; step < 3000; ++step) {
        // Keys come from 0 to 399, so most of them land on existing nodes and add duplicates. Half
        // the steps insert, a quarter remove one value, and a quarter remove a whole residue
        // class.
        int key = static_cast<int>(random() % 400);
        switch (random() % 4) {
        case 0:
        case 1:
            insert(key);
            break;
        case 2: {
            // Both the series and find_if on the model drop the earliest-arrived value with this
            // key.
            series->remove_first_where([&](const Tagged& item) { return item.first == key; });
            auto found
                = std::find_if(model.begin(), model.end(), [&](const Tagged& item) { return item.first == key; });
            if (found != model.end())
                model.erase(found);
            break;
        }
        default:
            // Values whose keys share a remainder mod 37 are removed together; key 5 removes keys
            // 5, 42, 79 and so on, emptying many nodes in one call.
            series->remove_all_where([&](const Tagged& item) { return item.first % 37 == key % 37; });
            std::erase_if(model, [&](const Tagged& item) { return item.first % 37 == key % 37; });
        }
        // The check runs at step 0 and then every hundredth step, and SCOPED_TRACE labels any
        // failure with the step number.
        if (step % 100 == 0) {
            SCOPED_TRACE(step);
            report = Inspector::check(*series);
            EXPECT_LE(report.height, 2 * std::log2(report.nodes + 1));
        }
    }
    Inspector::check(*series);
    // The pairs must match in full, tags included, so stable order among equal keys is checked
    // too.
    EXPECT_EQ(via_tracker(series), model);
}

TEST(SortedSeries, ATrackerKeepsItsSeriesAlive)
{
    // With no comparitor the strings' own ordering is used, so "apple" comes before "pear".
    auto series = std::make_shared<SortedSeries<std::string>>();
    series->add("pear");
    series->add("apple");
    auto tracker = series->get_tracker();
    // After this reset the tracker holds the only reference; it still yields both values, so it
    // keeps the series alive.
    series.reset();
    ASSERT_TRUE(tracker->has_next());
    EXPECT_EQ(tracker->get_next(), "apple");
    EXPECT_EQ(tracker->get_next(), "pear");
    EXPECT_FALSE(tracker->has_next());
}

TEST(SortedSeries, WithoutAComparitorAnUnorderedTypeKeepsArrivalOrder)
{
    QuorvaleTests::LogCapture log;
    // A null comparitor logs a failed assertion, and the pairs keep their arrival order: 6 at
    // position 0, then 5 at position 1.
    auto sorted = counting<int>({6, 5})->with_positions()->sort(nullptr);
    EXPECT_EQ(via_tracker(sorted), (std::vector<PositionItemPair<int>>{{0, 6}, {1, 5}}));
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "Quorvale::DataStructures::SortedSeries::SortedSeries: assertion 'comparitor != NULL' failed"});
}

TEST(SortedSeries, IsACollection)
{
    auto series = std::make_shared<SortedSeries<int>>();
    std::shared_ptr<Collection<int>> collection = series;
    collection->add_all(iterate_these(3, 2, 1));
    // Only one of the two 2s goes, so the length returns to 3.
    collection->add(2);
    collection->remove(2);
    EXPECT_EQ(collection->get_length(), 3u);
    EXPECT_EQ(via_tracker(series), (std::vector<int>{1, 2, 3}));
    // The series' runtime type must report itself as each of these three interfaces.
    for (const Type* type : {&type_of<Lot<int>>(), &type_of<ReadOnlyCollection<int>>(), &type_of<Collection<int>>()})
        EXPECT_TRUE(series->get_type().is_a(*type)) << type->name();
}
