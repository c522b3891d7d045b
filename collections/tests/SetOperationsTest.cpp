/*
 * Checks the set operators combine, common, exclude and non_common, their keyed _by forms, and
 * distinct, over counting sources that record how many trackers were opened and how many elements
 * were read. Each test builds an operator, drains it with via_tracker and often via_iterate, and
 * compares the elements with an expected vector. The counters then show when and how much each
 * input is read. Case-insensitive hash and equality helpers, a first-letter hash and the Word and
 * HashedWord types show keys being compared through supplied delegates or an object's own equals.
 * The last test checks that null inputs log one assertion line each and return null.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "LogCapture.hpp"
#include "QuerySources.hpp"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Quorvale;
using QuorvaleTests::Changing;
using QuorvaleTests::counting;
using QuorvaleTests::via_iterate;
using QuorvaleTests::via_tracker;

namespace {

using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

// Takes the text by value and lowercases that copy byte by byte. The cast to unsigned char keeps
// std::tolower defined for bytes with the high bit set, which would be negative as plain char.
std::string lower(std::string text)
{
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Texts that differ only in letter case are one key.
uint32_t hash_ignoring_case(const std::string& text) { return Operators::Hash<std::string>{}(lower(text)); }
// Compares lowercased copies, so it agrees with hash_ignoring_case: any two texts it calls equal
// also hash alike, for example "A" and "a" both become "a".
bool equal_ignoring_case(const std::string& a, const std::string& b) { return lower(a) == lower(b); }

// Used where the result order follows hash-set slots rather than input order, so the assertion
// compares contents only.
template <class T> std::vector<T> sorted(std::vector<T> items)
{
    std::sort(items.begin(), items.end());
    return items;
}

// Equal by its word; no hash of its own, so sets must not hash it by identity.
class Word : public Equatable {
public:
    QUORVALE_TYPE("Word", Equatable)

    explicit Word(std::string word) : text(std::move(word)) {}
    // The dynamic_cast gives null for a null pointer or a non-Word, and equals then returns false.
    // A HashedWord also casts to Word, so it can equal a plain Word with the same text.
    bool equals(const std::shared_ptr<Object>& other) override
    {
        auto* word = dynamic_cast<Word*>(other.get());
        return word && word->text == text;
    }

    // The only state equals compares and HashedWord hashes. words_of and the grouping test read it
    // directly.
    std::string text;
};

// Equal and hashed by its word.
class HashedWord : public Word, public Hashable {
public:
    QUORVALE_TYPE("HashedWord", Word, Hashable)

    using Word::Word;
    // Hashes the same text that equals compares, so equal words always hash alike.
    uint32_t hash_code() override { return Operators::Hash<std::string>{}(text); }
};

// Collects each element's text through iterate, so sequences of word objects can be compared as
// strings.
template <class W> std::vector<std::string> words_of(const std::shared_ptr<Enumerable<std::shared_ptr<W>>>& words)
{
    std::vector<std::string> texts;
    words->iterate([&](const std::shared_ptr<W>& word) { texts.push_back(word->text); });
    return texts;
}

} // namespace

TEST(SetOperations, KeepDuplicatesAndOrderOfTheFirstInputWhereTheyShould)
{
    using Operation = std::function<std::shared_ptr<Enumerable<int>>(std::shared_ptr<Enumerable<int>>,
                                                                     std::shared_ptr<Enumerable<int>>)>;
    // Each member call is wrapped in one std::function type so the table rows can name their
    // operation.
    const Operation combine = [](auto a, auto b) { return a->combine(b); };
    const Operation common = [](auto a, auto b) { return a->common(b); };
    const Operation exclude = [](auto a, auto b) { return a->exclude(b); };
    const Operation non_common = [](auto a, auto b) { return a->non_common(b); };
    struct Case {
        const char* name;
        Operation operation;
        Ints first;
        Ints second;
        Ints expected;
    };
    // Small non-negative integers hash to their own slot, so the symmetric difference comes
    // out in ascending order here.
    const std::vector<Case> cases = {
        {"combine", combine, {1, 2, 2, 3}, {3, 4, 1}, {1, 2, 3, 4}},
        {"combine with zero", combine, {0, 1}, {1, 2}, {0, 1, 2}},
        {"combine drops duplicates of the second", combine, {}, {5, 4, 5}, {5, 4}},
        {"combine of nothing", combine, {}, {}, {}},
        {"common", common, {1, 2, 2, 3}, {2, 3, 5}, {2, 2, 3}},
        {"common keeps the first input's order", common, {3, 0, 2, 0}, {2, 0}, {0, 2, 0}},
        {"common of nothing", common, {}, {1, 2}, {}},
        {"exclude", exclude, {1, 2, 2, 3}, {3}, {1, 2, 2}},
        {"exclude nothing", exclude, {0, 1}, {}, {0, 1}},
        {"exclude from nothing", exclude, {}, {1, 2}, {}},
        {"non_common", non_common, {1, 2, 3}, {3, 4, 4}, {1, 2, 4}},
        {"non_common keeps one of a key from either side", non_common, {5, 5, 1}, {1, 7, 7}, {5, 7}},
        {"non_common of nothing first", non_common, {}, {2, 0, 2}, {0, 2}},
    };
    // Worked example: common of {3, 0, 2, 0} with {2, 0} drops 3 and keeps both zeros in
    // first-input order. non_common of {5, 5, 1} with {1, 7, 7} drops 1, which is on both sides,
    // and keeps a single 5 and a single 7.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh sources for each row, so the counters start at zero.
        auto first = counting<int>(c.first);
        auto second = counting<int>(c.second);
        auto result = c.operation(first, second);
        // Reading by tracker and by iterate must give the same elements.
        EXPECT_EQ(via_tracker(result), c.expected);
        EXPECT_EQ(via_iterate(result), c.expected);
        // Each pass reads both inputs again, whole (the first one even where it is empty).
        EXPECT_EQ(first->trackers, 2);
        EXPECT_EQ(second->trackers, 2);
        // For example, combine over {1, 2, 2, 3} gives 8 reads of the first input. "common of
        // nothing" still reads its second input twice, 4 reads.
        EXPECT_EQ(first->reads, 2 * static_cast<int>(c.first.size()));
        EXPECT_EQ(second->reads, 2 * static_cast<int>(c.second.size()));
    }
}

TEST(SetOperations, TheSymmetricDifferenceComesInTheHashSetsSlotOrder)
{
    // With 16 home slots 17 lands in slot 1, 20 in slot 4 and 5 in slot 5, whatever the
    // input order.
    auto result = counting<int>({20, 3})->non_common(counting<int>({17, 3, 5}));
    // 3 is in both inputs and is left out. 20 came first in the input but follows 17 here.
    EXPECT_EQ(via_tracker(result), (Ints{17, 20, 5}));
}

TEST(SetOperations, EveryPassSeesTheInputsAsTheyAreThen)
{
    auto first = std::make_shared<Changing<int>>(Ints{1, 2});
    auto second = std::make_shared<Changing<int>>(Ints{2});
    // Both operators are built once and keep their inputs, so each later pass reads the inputs
    // afresh.
    auto combined = first->combine(second);
    auto excluded = first->exclude(second);
    EXPECT_EQ(via_tracker(combined), (Ints{1, 2}));
    EXPECT_EQ(via_tracker(excluded), (Ints{1}));
    // Changed between passes of the same operators.
    second->items = {3, 1};
    // 1 and 2 come from the first input, 3 is new, and the second's 1 is a duplicate.
    EXPECT_EQ(via_tracker(combined), (Ints{1, 2, 3}));
    // {1, 2} less {3, 1} leaves only 2.
    EXPECT_EQ(via_tracker(excluded), (Ints{2}));
}

TEST(SetOperations, UnionReadsEachInputOneElementAhead)
{
    auto first = counting<int>({1, 2});
    auto second = counting<int>({2, 3});
    // Taking the tracker already pulled one element from the first input but nothing from the
    // second.
    auto tracker = first->combine(second)->get_tracker();
    EXPECT_EQ(first->reads, 1);
    EXPECT_EQ(second->reads, 0);
    EXPECT_EQ(tracker->get_next(), 1);
    // Pulling 2 also looked for the following new element: the second input gives 2, a duplicate,
    // then 3.
    EXPECT_EQ(tracker->get_next(), 2);
    // Finding the element after 2 read past the second input's duplicate.
    EXPECT_EQ(second->reads, 2);
    EXPECT_EQ(tracker->get_next(), 3);
    EXPECT_FALSE(tracker->has_next());
}

TEST(SetOperations, CompareKeysWithTheGivenHashAndEquality)
{
    auto mixed = counting<std::string>({"A", "a", "B"});
    // "a" repeats "A" and "b" repeats "B" under the case-insensitive key, so only "C" is added.
    EXPECT_EQ(via_tracker(mixed->combine(counting<std::string>({"b", "C"}), hash_ignoring_case, equal_ignoring_case)),
              (Texts{"A", "B", "C"}));
    // With lower as the key selector, the first spelling of each key is kept. The second input's
    // "c" stays as written.
    EXPECT_EQ(via_tracker(mixed->combine_by(counting<std::string>({"c"}), lower)), (Texts{"A", "B", "c"}));
    // "b" matches only "B". "A" and "a" are not in the second input.
    EXPECT_EQ(via_tracker(mixed->common(counting<std::string>({"b"}), hash_ignoring_case, equal_ignoring_case)),
              (Texts{"B"}));
    // Both spellings of "a" share the excluded key, so both go.
    EXPECT_EQ(via_tracker(mixed->exclude(counting<std::string>({"a"}), hash_ignoring_case, equal_ignoring_case)),
              (Texts{"B"}));
    // "B" and "b" cancel out. Of "A" and "a", the first is kept, and "c" is only in the second
    // input.
    EXPECT_EQ(sorted(via_tracker(
                  mixed->non_common(counting<std::string>({"b", "c"}), hash_ignoring_case, equal_ignoring_case))),
              (Texts{"A", "c"}));
    // By default texts are one key when their characters are.
    std::string built = "A";
    // The text is built at run time, so a match shows comparison by characters rather than by the
    // identity of a literal.
    EXPECT_EQ(via_tracker(mixed->common(counting<std::string>({built}))), (Texts{"A"}));
    // "Aa" matches no element, so nothing is excluded.
    EXPECT_EQ(via_tracker(mixed->exclude(counting<std::string>({built + "a"}))), (Texts{"A", "a", "B"}));

    // A key hash and equality that see only the first letter.
    int hashed = 0;
    // Counts calls and hashes only the first character, so whole words sharing an initial collide.
    auto first_letter = [&](const std::string& text) {
        ++hashed;
        return static_cast<uint32_t>(text.front());
    };
    auto same_letter = [](const std::string& a, const std::string& b) { return a.front() == b.front(); };
    auto words = counting<std::string>({"apple", "avocado", "banana"});
    EXPECT_EQ(via_tracker(words->combine_by(
                  counting<std::string>({"blueberry", "cherry"}), [](const std::string& w) { return w; },
                  first_letter, same_letter)),
              (Texts{"apple", "banana", "cherry"}));
    // Each element of both inputs, 3 plus 2, is hashed exactly once. Avocado and blueberry are
    // dropped through same_letter without another hash.
    EXPECT_EQ(hashed, 5);
}

TEST(SetOperations, KeyedFormsCompareTheSelectedKeysOnly)
{
    using Record = std::pair<std::string, int>;
    using Records = std::vector<Record>;
    // Key selector: records are compared by name only, whatever the number.
    auto name = [](const Record& record) { return record.first; };
    auto records = counting<Record>({{"ann", 1}, {"bob", 2}, {"ann", 3}, {"cy", 4}});
    auto others = counting<Record>({{"ann", 9}, {"dee", 5}});
    // Both "ann" records go, although their numbers differ from the other input's 9.
    EXPECT_EQ(via_tracker(records->exclude_by(others, name)), (Records{{"bob", 2}, {"cy", 4}}));
    // Every first-input record whose name is in others is kept, duplicates included.
    EXPECT_EQ(via_tracker(records->common_by(others, name)), (Records{{"ann", 1}, {"ann", 3}}));
    // The second "ann" repeats a key, and dee is added from the other input.
    EXPECT_EQ(via_tracker(records->combine_by(others, name)),
              (Records{{"ann", 1}, {"bob", 2}, {"cy", 4}, {"dee", 5}}));
    // "ann" is on both sides and drops out of both.
    EXPECT_EQ(sorted(via_tracker(records->non_common_by(others, name))), (Records{{"bob", 2}, {"cy", 4}, {"dee", 5}}));
}

TEST(Distinct, KeepsTheFirstOfEachValueInInputOrder)
{
    auto source = counting<int>({1, 1, 2, 1, 3});
    auto unique = source->distinct();
    EXPECT_EQ(via_tracker(unique), (Ints{1, 2, 3}));
    EXPECT_EQ(via_iterate(unique), (Ints{1, 2, 3}));
    // One tracker for each read of unique. The second read gives the same result, so no seen
    // values carry over between passes.
    EXPECT_EQ(source->trackers, 2);
    // Zero is an ordinary key.
    EXPECT_EQ(via_tracker(counting<int>({0, 0})->distinct()), (Ints{0}));
    EXPECT_EQ(via_tracker(counting<int>({})->distinct()), Ints{});

    auto words = counting<std::string>({"fig", "kiwi", "pear", "plum", "date", "apple"});
    // Lengths 3, 4, 4, 4, 4, 5: pear, plum and date repeat the length of kiwi.
    auto by_length = words->distinct_by([](const std::string& w) { return w.size(); });
    EXPECT_EQ(via_tracker(by_length), (Texts{"fig", "kiwi", "apple"}));

    std::string built = "k";
    // "ki" and the built "ki" are equal by characters. "KI" differs by case under the default
    // equality.
    EXPECT_EQ(via_tracker(counting<std::string>({"ki", built + "i", "KI"})->distinct()), (Texts{"ki", "KI"}));
}

TEST(Distinct, AsksTheGivenEqualityEarlierElementFirstUntilOneMatches)
{
    std::vector<std::string> asked;
    // Records each call as earlier|element before answering case-insensitively.
    auto equality = [&](const std::string& earlier, const std::string& element) {
        asked.push_back(earlier + "|" + element);
        return equal_ignoring_case(earlier, element);
    };
    auto unique = counting<std::string>({"a", "b", "A", "c"})->distinct(equality);
    EXPECT_EQ(via_tracker(unique), (Texts{"a", "b", "c"}));
    // With only an equality, each element is compared with the kept elements in order and stops at
    // the first match. "a" asks nothing, "A" matches "a" before reaching "b", and "c" is compared
    // with both.
    EXPECT_EQ(asked, (Texts{"a|b", "a|A", "a|c", "b|c"}));

    // The keys are "A", "b" and "a". The last equals "A" ignoring case, so "ape" is dropped.
    auto by_initial = counting<std::string>({"Ant", "bee", "ape"})
                          ->distinct_by([](const std::string& w) { return std::string(1, w.front()); },
                                        equal_ignoring_case);
    EXPECT_EQ(via_tracker(by_initial), (Texts{"Ant", "bee"}));
}

TEST(Distinct, ObjectsCompareThroughTheirOwnEquality)
{
    // The same pointer appears twice, plus a separate Word("one"). All after the first are dropped
    // through equals, although Word has no hash.
    auto one = std::make_shared<Word>("one");
    auto words = counting<std::shared_ptr<Word>>(
        {one, std::make_shared<Word>("two"), std::make_shared<Word>("one"), one});
    EXPECT_EQ(words_of<Word>(words->distinct()), (Texts{"one", "two"}));

    auto hashed = counting<std::shared_ptr<HashedWord>>(
        {std::make_shared<HashedWord>("x"), std::make_shared<HashedWord>("y"), std::make_shared<HashedWord>("x")});
    EXPECT_EQ(words_of<HashedWord>(hashed->distinct()), (Texts{"x", "y"}));

    // Keys of a grouping are told apart the same way.
    auto groups = counting<std::string>({"one", "two", "one"})->group_by(
        [](const std::string& text) { return std::make_shared<Word>(text); });
    std::vector<std::string> keys;
    groups->iterate([&](const auto& grouping) { keys.push_back(grouping->get_key()->text); });
    EXPECT_EQ(keys, (Texts{"one", "two"}));
}

TEST(SetOperations, MissingInputsLogAndGiveNothing)
{
    // Collects the log lines checked below.
    QuorvaleTests::LogCapture log;
    auto source = counting<int>({1});
    std::shared_ptr<Enumerable<int>> none;
    auto same = [](const int& x) { return x; };
    EXPECT_EQ(source->combine(none), nullptr);
    EXPECT_EQ(source->combine_by(none, same), nullptr);
    EXPECT_EQ(source->common(none), nullptr);
    EXPECT_EQ(source->common_by(none, same), nullptr);
    EXPECT_EQ(source->exclude(none), nullptr);
    EXPECT_EQ(source->exclude_by(none, same), nullptr);
    EXPECT_EQ(source->non_common(none), nullptr);
    EXPECT_EQ(source->non_common_by(none, same), nullptr);
    // With both inputs null only 'first' is reported, so create stops at its first failed check.
    EXPECT_EQ((Modifiers::Union<int, int>::create(none, none, same)), nullptr);
    EXPECT_EQ((Modifiers::Intersect<int, int>::create(source, none, same)), nullptr);
    EXPECT_EQ((Modifiers::Difference<int, int>::create(none, source, same)), nullptr);
    EXPECT_EQ((Modifiers::SymmetricDifference<int, int>::create(source, none, same)), nullptr);
    EXPECT_EQ((Modifiers::Unique<int, int>::create(none, same)), nullptr);
    // One line per refused call, in call order, naming the function and the failed condition.
    EXPECT_EQ(log.lines, (Texts{
                             "Quorvale::Enumerable::combine: assertion 'other != NULL' failed",
                             "Quorvale::Enumerable::combine_by: assertion 'other != NULL' failed",
                             "Quorvale::Enumerable::common: assertion 'other != NULL' failed",
                             "Quorvale::Enumerable::common_by: assertion 'other != NULL' failed",
                             "Quorvale::Enumerable::exclude: assertion 'other != NULL' failed",
                             "Quorvale::Enumerable::exclude_by: assertion 'other != NULL' failed",
                             "Quorvale::Enumerable::non_common: assertion 'other != NULL' failed",
                             "Quorvale::Enumerable::non_common_by: assertion 'other != NULL' failed",
                             "Quorvale::Modifiers::Union::create: assertion 'first != NULL' failed",
                             "Quorvale::Modifiers::Intersect::create: assertion 'second != NULL' failed",
                             "Quorvale::Modifiers::Difference::create: assertion 'first != NULL' failed",
                             "Quorvale::Modifiers::SymmetricDifference::create: assertion 'second != NULL' failed",
                             "Quorvale::Modifiers::Unique::create: assertion 'input != NULL' failed",
                         }));
    // No refused call opened a pass over the source.
    EXPECT_EQ(source->trackers, 0);
}
