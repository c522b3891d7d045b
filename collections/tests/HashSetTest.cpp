/*
 * Exercises the hash set through its public operations. Several tests use an identity hash, so an
 * element's slot, and with it the traversal order, can be worked out by hand; the expected orders
 * fit linear probing over 16 home slots with overflow slots past them. Later tests check lookup
 * cost over dense keys, searches that pass removed slots, add against set under case-insensitive
 * equality, shared-pointer ownership, comparisons against counted sequences, in-place set
 * operations, and traversals that keep going while the set changes under them.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "CountingSource.hpp"

using namespace Quorvale;
using DataStructures::HashSet;
using QuorvaleTests::counting;

namespace {

// With the identity as hash, an element's home slot is its value modulo the home slots.
std::shared_ptr<HashSet<int>> identity_set()
{
    // Only a hash is passed, so equality is the set's default. The cast means a value's home slot
    // is the value itself reduced to the home range: 17 and 33 both start at slot 1 of 16.
    return std::make_shared<HashSet<int>>([](const int& x) { return static_cast<uint32_t>(x); });
}

// Taken by value so the caller's text stays as it was.
std::string lowered(std::string text)
{
    // Each byte is cast to unsigned char before tolower, because passing a negative char value
    // other than EOF is undefined behaviour.
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::shared_ptr<HashSet<std::string>> case_insensitive_set()
{
    // Hash and equality both go through lowered, so texts that differ only in case land in the
    // same chain and also compare equal. If only one of the two ignored case, a lookup could miss
    // an element the set already holds.
    return std::make_shared<HashSet<std::string>>(
        [](const std::string& s) { return Operators::hash<std::string>()(lowered(s)); },
        [](const std::string& a, const std::string& b) { return lowered(a) == lowered(b); });
}

// Returns a sorted copy for tests whose outcome is a membership, not the slot order the set
// happens to use.
template <class T> std::vector<T> sorted(std::vector<T> items)
{
    std::sort(items.begin(), items.end());
    return items;
}

} // namespace

// Each case fills a fresh identity-hashed set and checks three things: the slot-order traversal,
// the length, and that every listed element is found.
TEST(HashSet, TraversesInSlotOrderAsProbingPlacesTheElements)
{
    struct Case {
        const char* name;
        std::function<void(HashSet<int>&)> fill;
        std::vector<int> order;
    };
    // Traced with linear probing: in the four-collision case 1 sits at 1, 17 at 2 and 33 at 3, and
    // 3 then moves to 4. In the rebuild case 1, 17, 33 and 49 collide six times, so the set
    // rebuilds with 32 home slots: 1 at 1, 33 at 2, 2 pushed to 3, 17 at 17 and 49 at 18. In the
    // removal case, 49 takes the slot 17 left behind, ahead of 33.
    const std::vector<Case> cases = {
        {"home slots", [](auto& s) { s.add(5), s.add(2), s.add(9); }, {2, 5, 9}},
        // 31's home is the last home slot, taken by 15: it lands past the home range.
        {"overflow past the home range", [](auto& s) { s.add(15), s.add(31), s.add(0); }, {0, 15, 31}},
        // 1, 17 and 33 share home slot 1 (three collisions); 3 then collides once: four
        // collisions do not exceed a quarter of 16 home slots.
        {"four collisions keep 16 home slots", [](auto& s) { s.add(1), s.add(17), s.add(33), s.add(3), s.add(5); },
         {1, 17, 33, 3, 5}},
        // Six collisions: adding 2 first rebuilds with 32 home slots.
        {"six collisions rebuild", [](auto& s) { s.add(1), s.add(17), s.add(33), s.add(49), s.add(2); },
         {1, 33, 2, 17, 49}},
        // The removed slot of 17 is reused by 49, after the chain was searched past it.
        {"removed slot reused", [](auto& s) { s.add(1), s.add(17), s.add(33), s.remove(17), s.add(49); }, {1, 49, 33}},
        {"clear starts over", [](auto& s) { s.add(15), s.add(31), s.clear(), s.add(31), s.add(15); }, {31, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = identity_set();
        c.fill(*set);
        // to_array reads the slots in index order, which is how slot placement becomes visible
        // here.
        EXPECT_EQ(set->to_array(), c.order);
        EXPECT_EQ(set->get_length(), c.order.size());
        for (int item : c.order)
            EXPECT_TRUE(set->has(item)) << item;
    }
}

TEST(HashSet, LookUpsStayShortOverADenseRunOfKeys)
{
    // Integers hash to themselves, so 0 … n - 1 never collide when they are added: only
    // the load can tell the set to grow before the run fills every home slot.
    uint64_t comparisons = 0;
    // A null hash selects the default one. The equality counts every call, so the test can measure
    // how much work a lookup does.
    auto set = std::make_shared<HashSet<int>>(nullptr, [&](const int& a, const int& b) {
        ++comparisons;
        return a == b;
    });
    const int n = 4096;
    for (int key = 0; key < n; ++key)
        set->add(key);
    // Reset after filling, so only the lookups below are counted.
    comparisons = 0;
    int found = 0;
    // Keys n to 2n - 1 are absent. They cost nothing only if the set grew while it was being
    // filled, so their home slots lie empty rather than inside the run.
    for (int key = 0; key < 2 * n; ++key)
        found += set->has(key) ? 1 : 0;
    EXPECT_EQ(found, n);
    // One comparison per key held; the missing keys' home slots are empty.
    EXPECT_LE(comparisons, uint64_t{n});
}

// After 17 is removed, 33 still sits past the emptied slot. Both add and has must keep walking the
// chain beyond that slot, or they would miss 33 and add a duplicate.
TEST(HashSet, FindsAnElementBeyondARemovedSlotOfItsChain)
{
    auto set = identity_set();
    for (int item : {1, 17, 33})
        set->add(item);
    set->remove(17);
    // The walk finds 33, so add reports false and the length stays at two.
    EXPECT_FALSE(set->add(33));
    EXPECT_EQ(set->get_length(), 2u);
    EXPECT_TRUE(set->has(33));
    // Removing an element that is already gone yields nullopt. Removing one that is present yields
    // the stored element.
    EXPECT_EQ(set->remove(17), std::nullopt);
    EXPECT_EQ(set->remove(33), 33);
    EXPECT_EQ(set->to_array(), std::vector<int>{1});
}

// Under case-insensitive equality, add keeps the element already stored, while set overwrites it
// with the new spelling. find, try_find and remove all return the stored spelling, not the
// argument.
TEST(HashSet, AddKeepsAndSetReplacesTheStoredElement)
{
    auto set = case_insensitive_set();
    EXPECT_TRUE(set->add("Accept"));
    EXPECT_FALSE(set->add("ACCEPT"));
    EXPECT_EQ(set->find("accept"), "Accept");
    set->set("accept");
    EXPECT_EQ(set->try_find("ACCEPT"), "accept");
    EXPECT_EQ(set->get_length(), 1u);
    EXPECT_EQ(set->remove("Accept"), "accept");
    EXPECT_EQ(set->try_find("accept"), std::nullopt);
    // With nothing stored, find falls back to a default-constructed string, while try_find reports
    // nullopt.
    EXPECT_EQ(set->find("accept"), "");

    // Default functions compare text by content.
    auto texts = std::make_shared<HashSet<std::string>>();
    texts->add(std::string("ab"));
    // The sought text is assembled at run time, so it is a different object with the same content;
    // a match shows comparison by value.
    EXPECT_TRUE(texts->has(std::string(1, 'a') + "b"));
    EXPECT_FALSE(texts->add("ab"));
}

// Counts references to check that a duplicate add stores no second copy and that removal hands the
// set's copy to the caller.
TEST(HashSet, OwnsOneCopyOfEachElement)
{
    auto element = std::make_shared<int>(1), other = std::make_shared<int>(2);
    auto set = std::make_shared<HashSet<std::shared_ptr<int>>>();
    set->add(element);
    set->add(element);
    set->add(other);
    // Two owners: the local variable and the one stored copy, even after the second add.
    EXPECT_EQ(element.use_count(), 2);
    auto removed = set->remove(element);
    // The set has released its copy into the returned value, so the count does not change.
    EXPECT_EQ(element.use_count(), 2);
    removed.reset();
    set->clear();
    // element dropped to one when the removed copy was reset; clear is what releases other.
    EXPECT_EQ(element.use_count(), 1);
    EXPECT_EQ(other.use_count(), 1);
}

// Each comparison reads a fresh counted sequence, since a source is consumed by the call that
// reads it. Duplicates and order in the other sequence are expected not to matter.
TEST(HashSet, ComparesWithSequencesAsSets)
{
    auto set = counting<int>({1, 2, 3})->to_hash_set();
    struct Case {
        std::vector<int> other;
        bool equals, subset, superset, proper_subset, proper_superset, overlaps;
    };
    const Case cases[] = {
        {{3, 1, 2, 2}, true, true, true, false, false, true},
        {{1, 2}, false, false, true, false, true, true},
        {{1, 2, 3, 4}, false, true, false, true, false, true},
        {{4, 5}, false, false, false, false, false, false},
        {{}, false, false, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.other));
        auto other = counting<int>(c.other);
        EXPECT_EQ(set->equals(other), c.equals);
        EXPECT_EQ(set->is_subset_of(other), c.subset);
        EXPECT_EQ(set->is_superset_of(other), c.superset);
        EXPECT_EQ(set->overlaps(other), c.overlaps);
        // The proper-subset check is expected to read the other sequence in a single pass, through
        // exactly one tracker.
        auto once = counting<int>(c.other);
        EXPECT_EQ(set->is_proper_subset_of(once), c.proper_subset);
        EXPECT_EQ(once->trackers, 1);
        EXPECT_EQ(set->is_proper_superset_of(counting<int>(c.other)), c.proper_superset);
    }

    auto empty = std::make_shared<HashSet<int>>();
    EXPECT_TRUE(empty->is_subset_of(counting<int>({})));
    EXPECT_TRUE(empty->is_superset_of(empty));
    EXPECT_TRUE(empty->overlaps(empty));
    EXPECT_TRUE(set->equals(set));
    // A sequence of another element type is expected to compare unequal, even though its texts
    // spell the same numbers.
    EXPECT_FALSE(set->equals(counting<std::string>({"1", "2", "3"})));
}

// Each case starts from {1, 2, 3} and compares a sorted result, because traversal order follows
// slots, not insertion.
TEST(HashSet, SetOperationsChangeItInPlace)
{
    struct Case {
        const char* name;
        std::function<void(HashSet<int>&)> change;
        std::vector<int> result;
    };
    const std::vector<Case> cases = {
        {"union", [](auto& s) { s.union_with(counting<int>({3, 4, 4})); }, {1, 2, 3, 4}},
        {"except", [](auto& s) { s.except_with(counting<int>({3, 9, 1})); }, {2}},
        {"symmetric except", [](auto& s) { s.symmetric_except_with(counting<int>({2, 3, 4})); }, {1, 4}},
        {"symmetric except of nothing", [](auto& s) { s.symmetric_except_with(counting<int>({})); }, {1, 2, 3}},
        {"intersect", [](auto& s) { s.intersect_with(counting<int>({3, 2, 7})); }, {2, 3}},
        {"remove first where nothing matches", [](auto& s) { s.remove_first_where([](int x) { return x > 5; }); },
         {1, 2, 3}},
        {"remove first where", [](auto& s) { s.remove_first_where([](int x) { return x > 1; }); }, {1, 3}},
        {"remove all where", [](auto& s) { s.remove_all_where([](int x) { return x != 2; }); }, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = counting<int>({1, 2, 3})->to_hash_set();
        c.change(*set);
        EXPECT_EQ(sorted(set->to_array()), c.result);
    }

    // Zero is an element like any other.
    auto with_zero = counting<int>({0, 1})->to_hash_set();
    with_zero->remove_first_where([](int x) { return x == 0; });
    EXPECT_EQ(with_zero->to_array(), std::vector<int>{1});
}

// The adds while at 1 are all multiples of 16, so they share home slot 0 and force repeated growth
// mid-traversal. Even so, the walk is expected to hand out 0, 1 and 2 without repeats or the new
// elements, and to end once the set is cleared at 2.
TEST(HashSet, TraversalSurvivesGrowthAndClearing)
{
    auto set = identity_set();
    for (int i = 0; i < 4; ++i)
        set->add(i);
    std::vector<int> seen;
    for (int item : *set) {
        seen.push_back(item);
        if (item == 1)
            for (int i = 100; i < 200; ++i)
                set->add(i * 16);
        if (item == 2)
            set->clear();
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

// Once a tracker has confirmed a next element, it holds that element. Changing the set before
// get_next must not lose it, whether the tracker reads the set itself or an operator over it.
TEST(HashSet, ATraversalHandsOutWhatItFoundThoughTheSetChangedBeforeTheTaking)
{
    using Texts = std::shared_ptr<Enumerable<std::string>>;
    using Set = std::shared_ptr<HashSet<std::string>>;
    struct Reader {
        const char* name;
        std::function<Texts(Set)> over;
    };
    const Reader readers[] = {
        {"the set", [](Set set) -> Texts { return set; }},
        {"take", [](Set set) { return set->take(5); }},
        {"select", [](Set set) { return set->select([](const std::string& s) { return s; }); }},
        {"scan",
         [](Set set) {
             // With an empty seed the single running total is just "only", so every reader expects
             // the same value.
             return set->scan<std::string>("", [](const std::string& sum, const std::string& s) { return sum + s; });
         }},
    };
    const std::pair<const char*, std::function<void(HashSet<std::string>&)>> changes[] = {
        {"clear", [](HashSet<std::string>& set) { set.clear(); }},
        {"remove", [](HashSet<std::string>& set) { set.remove("only"); }},
    };
    for (const auto& [change_name, change] : changes) {
        for (const Reader& reader : readers) {
            SCOPED_TRACE(std::string(reader.name) + " then " + change_name);
            auto set = std::make_shared<HashSet<std::string>>();
            set->add("only");
            // A fresh one-element set per pairing, so one change cannot leak into the next case.
            auto tracker = reader.over(set)->get_tracker();
            ASSERT_TRUE(tracker->has_next());
            change(*set);
            EXPECT_EQ(tracker->get_next(), "only");
            EXPECT_FALSE(tracker->has_next());
        }
    }

    // Dictionary entry trackers are held to the same rule: the entry found before the removal is
    // still handed out, key intact.
    auto dictionary = std::make_shared<DataStructures::Dictionary<std::string, int>>();
    dictionary->set("only", 1);
    auto entries = dictionary->get_tracker();
    ASSERT_TRUE(entries->has_next());
    dictionary->remove("only");
    auto entry = entries->get_next();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->get_key(), "only");
}
