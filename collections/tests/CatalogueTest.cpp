/*
 * Tests the Catalogue multimap, which keeps values under each key in arrival order. Its length is
 * the number of values across all keys, and a key disappears once its last value is removed,
 * unless it was set explicitly to an empty list. Each change case starts from the same three-value
 * catalogue and compares the full contents, the length, has and try_get_any. Further tests cover
 * groupings that follow live values until a key is replaced, and absent keys that either fail or
 * give a default. They also cover key and value views that follow later additions, caller-supplied
 * hashing and equality, and readers running beside a writer.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <thread>

#include "CountingSource.hpp"
#include "ErrorExpectations.hpp"

using namespace Quorvale;
using DataStructures::Catalogue;
using QuorvaleTests::counting;

namespace {

using Strings = std::vector<std::string>;

std::string lowered(std::string text)
{
    // The cast to unsigned char keeps negative char values out of tolower, whose argument must be
    // representable as unsigned char or be EOF.
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Each key with its values, in traversal order.
template <class K, class V> std::vector<std::pair<K, std::vector<V>>> contents(Catalogue<K, V>& catalogue)
{
    std::vector<std::pair<K, std::vector<V>>> result;
    // Traversal yields one grouping per key. to_array turns its values into a plain vector, so the
    // result is a snapshot that later changes do not alter.
    for (const auto& grouping : catalogue)
        result.emplace_back(grouping->get_key(), grouping->to_array());
    return result;
}

using Contents = std::vector<std::pair<int, Strings>>;

} // namespace

TEST(Catalogue, KeepsArrivalOrderAndCountsValues)
{
    auto catalogue = std::make_shared<Catalogue<std::string, std::string>>();
    catalogue->add("k", "a");
    // A separately built string with the same text must land under the same key, so keys are
    // matched by value.
    catalogue->add(std::string(1, 'k'), "b");
    EXPECT_EQ(catalogue->try_get("k")->to_array(), (Strings{"a", "b"}));
    EXPECT_EQ(catalogue->try_get_any("k"), "a");
    // Two values under one key: get_length, peek_count and count all report 2.
    EXPECT_EQ(catalogue->get_length(), 2u);
    EXPECT_EQ(catalogue->peek_count(), 2u);
    EXPECT_EQ(catalogue->count(), 2u);
    EXPECT_EQ(catalogue->count_ulong(), 1u);
    EXPECT_EQ(catalogue->get("k")->get_key(), "k");
}

TEST(Catalogue, ChangesKeepTheCountAndDropKeysLeftEmpty)
{
    struct Case {
        const char* name;
        std::function<void(Catalogue<int, std::string>&)> change;
        Contents result;
        // The total number of values over every key after the change. For example, it is 4 when
        // set turns 2: [a] into 2: [x, y] beside 1: [a, b].
        uint32_t length;
    };
    // Wraps a list in a counting source, so every bulk input arrives through the generic
    // Enumerable interface.
    const auto values = [](Strings items) { return counting<std::string>(std::move(items)); };
    // Starts as 1: [a, b], 2: [a].
    const std::vector<Case> cases = {
        {"remove the only value", [](auto& c) { c.remove_from(2, "a"); }, {{1, {"a", "b"}}}, 2},
        {"remove from an absent key", [](auto& c) { c.remove_from(9, "a"); }, {{1, {"a", "b"}}, {2, {"a"}}}, 3},
        {"remove one value", [](auto& c) { c.remove_from(1, "a"); }, {{1, {"b"}}, {2, {"a"}}}, 2},
        {"remove from every key", [](auto& c) { c.remove("a"); }, {{1, {"b"}}}, 1},
        {"remove all", [&](auto& c) { c.remove_all(values({"a", "b", "z"})); }, {}, 0},
        {"remove all from a key", [&](auto& c) { c.remove_all_from(1, values({"b", "a"})); }, {{2, {"a"}}}, 1},
        {"set an absent key to nothing", [&](auto& c) { c.set(3, values({})); },
         {{1, {"a", "b"}}, {2, {"a"}}, {3, {}}}, 3},
        {"set replaces the values", [&](auto& c) { c.set(2, values({"x", "y"})); }, {{1, {"a", "b"}}, {2, {"x", "y"}}},
         4},
        {"add all appends", [&](auto& c) { c.add_all(2, values({"c", "d"})); }, {{1, {"a", "b"}}, {2, {"a", "c", "d"}}},
         5},
        {"a key set to nothing outlives removals", [&](auto& c) { c.set(3, values({})), c.remove("a"); },
         {{1, {"b"}}, {3, {}}}, 1},
        {"add all of nothing adds no key", [&](auto& c) { c.add_all(3, values({})); }, {{1, {"a", "b"}}, {2, {"a"}}},
         3},
        {"clear a key", [](auto& c) { EXPECT_TRUE(c.clear_key(1)); }, {{2, {"a"}}}, 1},
        {"clear an absent key", [](auto& c) { EXPECT_FALSE(c.clear_key(3)); }, {{1, {"a", "b"}}, {2, {"a"}}}, 3},
        {"clear", [](auto& c) { c.clear(); }, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto catalogue = std::make_shared<Catalogue<int, std::string>>();
        catalogue->add(1, "a");
        catalogue->add(1, "b");
        catalogue->add(2, "a");
        // A fresh catalogue for each case keeps one change from leaking into the next.
        c.change(*catalogue);
        EXPECT_EQ(contents(*catalogue), c.result);
        EXPECT_EQ(catalogue->get_length(), c.length);
        for (const auto& [key, items] : c.result) {
            EXPECT_TRUE(catalogue->has(key));
            // A key that exists with no values, like 3 after being set to nothing, must still
            // satisfy has while try_get_any gives nullopt.
            EXPECT_EQ(catalogue->try_get_any(key), items.empty() ? std::nullopt : std::optional(items.front()));
        }
    }
}

TEST(Catalogue, GroupingsShowTheLiveValuesUntilTheKeyIsSet)
{
    auto catalogue = std::make_shared<Catalogue<std::string, int>>();
    catalogue->add("k", 1);
    // before is taken while the key holds only 1.
    auto before = catalogue->get("k");
    auto live = catalogue->get_or_empty("k");
    catalogue->add("k", 2);
    // live was taken before 2 was added and still shows it, so the grouping reads the key's
    // current list rather than a copy.
    EXPECT_EQ(live->to_array(), (std::vector<int>{1, 2}));
    catalogue->set("k", counting<int>({7, 8, 9}));
    // set gives the key a new list instead of refilling the old one. before still reads [1, 2],
    // get gives [7, 8, 9], and the length drops to 3.
    EXPECT_EQ(before->to_array(), (std::vector<int>{1, 2}));
    EXPECT_EQ(catalogue->get("k")->to_array(), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(catalogue->get_length(), 3u);
}

TEST(Catalogue, AbsentKeysFailOrGiveNothing)
{
    auto catalogue = std::make_shared<Catalogue<std::string, int>>();
    const auto not_found = IndexError::Code::KEY_NOT_FOUND;
    // get_any and get throw KEY_NOT_FOUND for a missing key. The default, try and or-empty forms
    // below answer with 0, null or an empty grouping instead.
    QuorvaleTests::expect_error<IndexError>([&] { catalogue->get_any("k"); }, not_found,
                                            "Key not found in the category index");
    QuorvaleTests::expect_error<IndexError>([&] { catalogue->get("k"); }, not_found,
                                            "Key not found in the category index");
    EXPECT_EQ(catalogue->get_any_or_default("k"), 0);
    EXPECT_EQ(catalogue->get_or_default("k"), nullptr);
    EXPECT_EQ(catalogue->try_get("k"), nullptr);
    auto empty = catalogue->get_or_empty("k");
    EXPECT_TRUE(empty->no());
    // The element type is compared by address, so the empty grouping must hand back the same
    // descriptor that type_of<int>() gives.
    EXPECT_EQ(&empty->get_element_type(), &type_of<int>());
}

TEST(Catalogue, KeysAndValuesViewsFollowTheKeyTable)
{
    auto catalogue = std::make_shared<Catalogue<int, std::string>>();
    // Both views are taken while the catalogue is empty and read after the adds, so they must
    // follow later changes rather than hold a snapshot.
    auto keys = catalogue->get_keys();
    auto values = catalogue->get_values();
    catalogue->add(2, "c");
    catalogue->add(1, "a");
    catalogue->add(2, "d");
    catalogue->add(1, "b");
    // Keys come out as 1 then 2 although 2 was added first. Values follow the same key order: a, b
    // under 1, then c, d under 2.
    EXPECT_EQ(keys->to_array(), (std::vector<int>{1, 2}));
    EXPECT_EQ(values->to_array(), (Strings{"a", "b", "c", "d"}));

    // An input that reads the catalogue itself.
    catalogue->add_all(3, values);
    // add_all reads the catalogue's own value view while adding to key 3. set copies key 1's live
    // grouping into key 4.
    catalogue->set(4, catalogue->get_or_empty(1));
    EXPECT_EQ(catalogue->get(3)->to_array(), (Strings{"a", "b", "c", "d"}));
    EXPECT_EQ(catalogue->get(4)->to_array(), (Strings{"a", "b"}));
    // 4 original values + 4 copied under key 3 + 2 under key 4 = 10. Key 3 received only the four
    // values present when the read began, nothing it added itself.
    EXPECT_EQ(catalogue->get_length(), 10u);
}

TEST(Catalogue, CallerFunctionsMakeKeysCaseInsensitive)
{
    // Both functions lowercase first, so keys differing only in case share one entry. The hash and
    // the equality must agree, or equal keys could land apart.
    auto catalogue = std::make_shared<Catalogue<std::string, std::string>>(
        [](const std::string& key) { return Operators::hash<std::string>()(lowered(key)); },
        [](const std::string& a, const std::string& b) { return lowered(a) == lowered(b); });
    catalogue->add("Accept", "text/html");
    catalogue->add("accept", "*/*");
    // add under an equal key keeps the spelling first stored. The set below replaces both the
    // values and the stored spelling.
    EXPECT_EQ(catalogue->get_keys()->to_array(), Strings{"Accept"});
    EXPECT_EQ(catalogue->get("ACCEPT")->to_array(), (Strings{"text/html", "*/*"}));
    catalogue->set("accept", counting<std::string>({"gzip"}));
    EXPECT_EQ(catalogue->get_keys()->to_array(), Strings{"accept"});
    EXPECT_EQ(catalogue->get_length(), 1u);
}

TEST(Catalogue, ReadersAndWritersOnSeveralThreads)
{
    auto catalogue = std::make_shared<Catalogue<int, std::string>>();
    std::atomic<bool> done{false};
    // One writer adds 400 values spread over keys 0 to 6. Every fifth round it removes an earlier
    // value, and every fortieth round it clears a whole key. Readers thus meet additions, single
    // removals and whole-key removals.
    std::thread writer([&] {
        for (int round = 0; round < 400; ++round) {
            catalogue->add(round % 7, "v" + std::to_string(round));
            if (round % 5 == 0)
                catalogue->remove_from((round + 3) % 7, "v" + std::to_string(round - 4));
            if (round % 40 == 39)
                catalogue->clear_key(round % 3);
        }
        done = true;
    });
    auto reader = [&] {
        // Bounded even if the writer were starved.
        for (int pass = 0; pass < 5000 && !done; ++pass) {
            for (const auto& grouping : *catalogue)
                for (const auto& value : *grouping)
                    EXPECT_EQ(value[0], 'v');
            catalogue->get_values()->iterate([](const std::string& value) { EXPECT_EQ(value[0], 'v'); });
            catalogue->try_get_any(3);
            // At most 400 values are ever added, so a larger count could not come from any state
            // the writer produced.
            EXPECT_LE(catalogue->count(), 400u);
        }
    };
    std::thread reader1(reader), reader2(reader);
    writer.join();
    reader1.join();
    reader2.join();
    // After all threads have joined, the stored length must equal the number of values actually
    // reachable through the value view.
    EXPECT_EQ(catalogue->get_length(), catalogue->get_values()->count_ulong());
}
