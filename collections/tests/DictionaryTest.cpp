/*
 * Tests the Dictionary collection: setting versus adding entries, removal and failed lookups, key
 * and value views, caller-supplied hash and equality, release of stored values, and building
 * dictionaries from a counting sequence. Each test makes its own dictionary with make_shared and
 * checks it through gtest expectations. The unnamed helpers lower-case text and copy entries out
 * in iteration order.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "CountingSource.hpp"
#include "ErrorExpectations.hpp"

using namespace Quorvale;
using DataStructures::Dictionary;
using QuorvaleTests::counting;

namespace {

// Each byte goes through unsigned char first so std::tolower gets a non-negative value even for
// bytes above 127.
std::string lowered(std::string text)
{
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Copies key and value of each pair in the dictionary's iteration order, so a test can compare the
// whole contents against one vector.
template <class K, class V> std::vector<std::pair<K, V>> entries(Dictionary<K, V>& dictionary)
{
    std::vector<std::pair<K, V>> result;
    for (const auto& pair : dictionary)
        result.emplace_back(pair->get_key(), pair->get_value());
    return result;
}

} // namespace

TEST(Dictionary, SetReplacesAndAddKeepsTheEntry)
{
    auto dictionary = std::make_shared<Dictionary<std::string, int>>();
    dictionary->set("k", 1);
    // A separately built string with equal text finds the same entry, so set replaces 1 with 2 and
    // the length stays 1.
    dictionary->set(std::string(1, 'k'), 2);
    EXPECT_EQ(dictionary->get_length(), 1u);
    EXPECT_EQ(dictionary->get("k"), 2);

    EXPECT_TRUE(dictionary->add("n", 5));
    // add refuses a key that is already present and keeps the stored 5, as the try_get below
    // shows.
    EXPECT_FALSE(dictionary->add("n", 6));
    EXPECT_EQ(dictionary->try_get("n"), 5);
    EXPECT_TRUE(dictionary->has("n"));

    // remove gives the removed value, or nullopt for a missing key without throwing.
    EXPECT_EQ(dictionary->remove("absent"), std::nullopt);
    EXPECT_EQ(dictionary->remove("n"), 5);
    EXPECT_EQ(dictionary->get_length(), 1u);
    EXPECT_FALSE(dictionary->has("n"));

    QuorvaleTests::expect_error<IndexError>([&] { dictionary->get("n"); }, IndexError::Code::KEY_NOT_FOUND,
                                            "Key not found in the associative collection");
    // Where get throws, get_or_default gives the value type's default, 0 for int.
    EXPECT_EQ(dictionary->get_or_default("n"), 0);
    EXPECT_EQ(dictionary->try_get("n"), std::nullopt);
}

TEST(Dictionary, KeyAndValueViewsAreLiveAndInTheSameOrder)
{
    auto dictionary = std::make_shared<Dictionary<int, std::string>>();
    auto keys = dictionary->get_keys();
    auto values = dictionary->get_values();
    for (int key : {3, 1, 2})
        dictionary->set(key, "v" + std::to_string(key));
    // Keys were set as 3, 1, 2 but the views read 1, 2, 3, and values follow the key order; views
    // taken before any insert still see later sets and the clear.
    EXPECT_EQ(keys->to_array(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(values->to_array(), (std::vector<std::string>{"v1", "v2", "v3"}));
    EXPECT_EQ(keys->count(), 3u);

    dictionary->clear();
    EXPECT_TRUE(keys->no());
    dictionary->set(7, "v7");
    EXPECT_EQ(values->to_array(), std::vector<std::string>{"v7"});
}

TEST(Dictionary, CallerFunctionsMakeKeysCaseInsensitive)
{
    auto dictionary = std::make_shared<Dictionary<std::string, int>>(
        [](const std::string& key) { return Operators::hash<std::string>()(lowered(key)); },
        [](const std::string& a, const std::string& b) { return lowered(a) == lowered(b); });
    dictionary->set("A", 1);
    EXPECT_EQ(dictionary->try_get("a"), 1);
    dictionary->set("a", 2);
    // Setting "a" after "A" finds the same entry, and the value becomes 2 and the stored key reads
    // "a".
    EXPECT_EQ(entries(*dictionary), (std::vector<std::pair<std::string, int>>{{"a", 2}}));
}

TEST(Dictionary, ReleasesKeysAndValuesItDrops)
{
    auto value = std::make_shared<int>(1);
    auto dictionary = std::make_shared<Dictionary<int, std::shared_ptr<int>>>();
    dictionary->set(1, value);
    dictionary->set(2, value);
    dictionary->set(2, value);
    // One count is held here and one per entry for keys 1 and 2, so 3; setting key 2 again adds
    // none.
    EXPECT_EQ(value.use_count(), 3);
    dictionary->remove(1);
    EXPECT_EQ(value.use_count(), 2);
    dictionary->clear();
    EXPECT_EQ(value.use_count(), 1);
}

TEST(Dictionary, BuiltFromASequenceKeepsTheFirstElementOfEachKey)
{
    auto words = counting<std::string>({"apple", "avocado", "banana", "blueberry", "cherry"});
    // apple and avocado share the key 'a', and the entries show that the first, apple, is kept.
    auto by_initial = words->to_dictionary<char>([](const std::string& word) { return word[0]; });
    EXPECT_EQ(entries(*by_initial),
              (std::vector<std::pair<char, std::string>>{{'a', "apple"}, {'b', "banana"}, {'c', "cherry"}}));

    auto lengths = words->select_to_dictionary<std::string, size_t>([](const std::string& word) { return word; },
                                                                     [](const std::string& word) { return word.size(); });
    // Keys and values both come from the caller: each word maps to its length, so "blueberry"
    // gives 9 and five distinct words give five entries.
    EXPECT_EQ(lengths->get("blueberry"), 9u);
    EXPECT_EQ(lengths->get_length(), 5u);
}
