/*
 * Tests operators that combine or reshape sequences: zip and pair_up over sides of unequal length,
 * concat, and flattening through select_many, MergeQuery and Composition. It also covers take and
 * skip over an endless source, cast and of_type over a small class tree, act, and selections that
 * keep their source element. Sources are CountingSource or Naturals instances whose tracker and
 * read counters show how lazily each operator pulls from its inputs. LogCapture records the
 * assertion lines logged when an input is missing. Animal, Dog and Cat exist to give of_type and
 * cast a parent with two unrelated children.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "LogCapture.hpp"
#include "QuerySources.hpp"

#include <string>
#include <vector>

using namespace Quorvale;
using QuorvaleTests::Changing;
using QuorvaleTests::counting;
using QuorvaleTests::LogCapture;
using QuorvaleTests::Naturals;
using QuorvaleTests::via_iterate;
using QuorvaleTests::via_tracker;

namespace {

// QUORVALE_TYPE gives each class a name and its parent, so the type checks behind of_type and cast
// can tell Dog, Cat and Animal apart.
struct Animal : Object {
    QUORVALE_TYPE("Animal", Object)
};
struct Dog : Animal {
    QUORVALE_TYPE("Dog", Animal)
};
struct Cat : Animal {
    QUORVALE_TYPE("Cat", Animal)
};

// One zipped position as text: "1/a", "3/-".
template <class A, class B> std::string show(const std::shared_ptr<Pair<A, B>>& pair)
{
    // A side that is absent at this position prints "-". Strings print as they are, and other
    // values go through std::to_string.
    auto side = [](const auto& value) {
        if (!value)
            return std::string("-");
        if constexpr (std::is_same_v<std::decay_t<decltype(*value)>, std::string>)
            return *value;
        else
            return std::to_string(*value);
    };
    // For example, position 3 of {1, 2, 3} zipped with {"a", "b"} has only its first side set, so
    // it prints "3/-".
    return side(pair->value1()) + "/" + side(pair->value2());
}

} // namespace

TEST(Combining, ZipRunsToTheLongerSideWithIsSetFlags)
{
    struct Case {
        const char* name;
        std::vector<int> first;
        std::vector<std::string> second;
        std::vector<std::string> zipped;
    };
    const std::vector<Case> cases = {
        {"first longer", {1, 2, 3}, {"a", "b"}, {"1/a", "2/b", "3/-"}},
        {"first empty", {}, {"a", "b"}, {"-/a", "-/b"}},
        {"both empty", {}, {}, {}},
        {"second longer", {1}, {"a", "b", "c"}, {"1/a", "-/b", "-/c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Passing true gives both sources a known count, so the zip can answer peek_count with the
        // longer length, such as 3 for the first case.
        auto first = counting<int>(c.first, true);
        auto second = counting<std::string>(c.second, true);
        auto zipped = first->zip(second, [](const auto& pair) { return show(pair); });
        EXPECT_EQ(via_tracker(zipped), c.zipped);
        EXPECT_EQ(zipped->peek_count(), std::max(c.first.size(), c.second.size()));

        std::vector<std::string> paired;
        // pair_up yields the Pair objects themselves, and reading them with a range for must match
        // what the zip's tracker gave.
        auto pairs = first->pair_up(second);
        for (const auto& pair : *pairs)
            paired.push_back(show(pair));
        EXPECT_EQ(paired, c.zipped);
    }
}

TEST(Combining, PairingASequenceWithItselfTakesATrackerPerSide)
{
    auto source = counting<int>({1, 2});
    auto pairs = via_tracker(source->pair_up(source));
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(show(pairs[1]), "2/2");
    // Pairing a source with itself must open a separate tracker for each side, which is why
    // trackers counts 2 and the last pair reads "2/2".
    EXPECT_EQ(source->trackers, 2);
    // Nothing is fetched ahead: a zip tracker reads only when asked for an element.
    auto tracker = source->zip(source, [](const auto&) { return 0; })->get_tracker();
    EXPECT_TRUE(tracker->has_next());
    // The earlier pass read both sides fully, 2 + 2 = 4. has_next on the new zip tracker adds no
    // reads.
    EXPECT_EQ(source->reads, 4);
}

TEST(Combining, AMissingOtherSequenceIsRefused)
{
    LogCapture log;
    auto source = counting<int>({1});
    // Each call returns null for a missing sequence and logs an assertion line rather than
    // throwing. The log below fixes both the order and the wording.
    EXPECT_EQ(source->concat(nullptr), nullptr);
    EXPECT_EQ(source->zip(std::shared_ptr<Enumerable<int>>(), [](const auto&) { return 0; }), nullptr);
    EXPECT_EQ(source->pair_up(std::shared_ptr<Enumerable<int>>()), nullptr);
    using IntZip = Modifiers::Zip<int, int, int>;
    EXPECT_EQ(IntZip::create(source, nullptr, nullptr), nullptr);
    EXPECT_EQ(Modifiers::Filter<int>::create(nullptr, nullptr), nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Quorvale::Enumerable::concat: assertion 'other != NULL' failed",
                             "Quorvale::Enumerable::zip: assertion 'other != NULL' failed",
                             "Quorvale::Enumerable::pair_up: assertion 'other != NULL' failed",
                             "Quorvale::Modifiers::Zip::create: assertion 'en2 != NULL' failed",
                             "Quorvale::Modifiers::Filter::create: assertion 'input != NULL' failed",
                         }));
}

TEST(Combining, ConcatOpensBothSidesWhenThePassStarts)
{
    auto second = counting<int>({1, 5, 6});
    auto joined = counting<int>({})->concat(second->where([](const int& x) { return x > 2; }));
    auto tracker = joined->get_tracker();
    // Getting the tracker already opened the second side. Its where filter read 1 (rejected) and
    // then 5 (kept), hence 2 reads before any get_next.
    EXPECT_EQ(second->reads, 2);
    EXPECT_EQ(tracker->get_next(), 5);
}

TEST(Combining, SelectManyFlattensInOrderAndStopsWhereTheHandlerDoes)
{
    auto source = counting<int>({1, 0, 2, 3});
    auto flat = source->select_many(
        [](const int& x) { return std::make_shared<Changing<int>>(std::vector<int>(static_cast<size_t>(x), x)); });
    EXPECT_EQ(via_tracker(flat), (std::vector<int>{1, 2, 2, 3, 3, 3}));
    EXPECT_EQ(via_iterate(flat), (std::vector<int>{1, 2, 2, 3, 3, 3}));

    std::vector<int> seen;
    // The handler returns false once four elements are seen, which stops the pass. iterate_if then
    // reports false for an early stop.
    EXPECT_FALSE(flat->iterate_if([&](const int& x) {
        seen.push_back(x);
        return seen.size() < 4;
    }));
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 3}));
    // A pass that reaches the end gives true.
    EXPECT_TRUE(flat->iterate_if([](const int&) { return true; }));
    // Each inner sequence is built only while reading, so the flattened count is unknown in
    // advance and peek_count gives nullopt.
    EXPECT_EQ(flat->peek_count(), std::nullopt);
}

TEST(Combining, MissingInnerSequencesAreReportedAndReadAsEmpty)
{
    using Inner = std::shared_ptr<Enumerable<int>>;
    auto inners = counting<Inner>({nullptr, std::make_shared<Changing<int>>(std::vector<int>{4})});
    auto flat = Modifiers::MergeQuery<int>::create(inners);

    LogCapture log;
    // The null inner sequence is skipped and read as empty, leaving only 4. The tracker path and
    // iterate_if each log their own assertion line.
    EXPECT_EQ(via_tracker(flat), (std::vector<int>{4}));
    EXPECT_TRUE(flat->iterate_if([](const int&) { return true; }));
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Quorvale::Enumerable::get_tracker: assertion 'self != NULL' failed",
                             "Quorvale::Modifiers::MergeQuery::iterate_if: assertion 'i != NULL' failed",
                         }));

    // Every way of reading agrees: a flattening and a composition with a missing part.
    auto selected = counting<int>({1, 2, 3})->select_many([](const int& x) -> Inner {
        // Element 2 maps to a missing inner sequence, so only 1, 10 and 3, 30 remain.
        return x == 2 ? nullptr : iterate_these(x, x * 10);
    });
    auto composition = std::make_shared<Composition<int>>();
    composition->append(iterate_these(1, 10));
    // The null goes straight into the composition's list, giving the same gap as the selection's
    // missing inner sequence.
    composition->enumerables()->add(nullptr);
    composition->append(iterate_these(3, 30));
    const std::vector<int> expected{1, 10, 3, 30};
    for (const Inner& sequence : {Inner(selected), Inner(composition)}) {
        SCOPED_TRACE(sequence->get_type().name());
        std::vector<int> ranged;
        for (int x : *sequence)
            ranged.push_back(x);
        EXPECT_EQ(ranged, expected);
        EXPECT_EQ(via_iterate(sequence), expected);
        EXPECT_EQ(sequence->to_vector()->to_array(), expected);
        EXPECT_EQ(sequence->count_ulong(), 4u);
        EXPECT_EQ(sequence->count(), 4u);
    }
    // Unlike the selection, the composition knows its count of 4. Its info lists 2 sources, so the
    // null entry is not counted.
    EXPECT_EQ(composition->peek_count(), 4u);
    EXPECT_EQ(composition->get_info()->get_sources()->count(), 2u);
}

TEST(Combining, TakeEndsOverAnEndlessSourceAndSkipLastStreamsIt)
{
    auto naturals = std::make_shared<Naturals>();
    EXPECT_EQ(via_tracker(naturals->take(3)), (std::vector<int>{0, 1, 2}));
    // take(3) pulls exactly three elements from the endless source.
    EXPECT_EQ(naturals->reads, 3);
    EXPECT_EQ(via_tracker(naturals->take(0)), std::vector<int>{});
    // take(0) reads nothing, so the counter stays at 3.
    EXPECT_EQ(naturals->reads, 3);

    naturals->reads = 0;
    // The counter is reset so the next check measures this pipeline alone.
    EXPECT_EQ(via_tracker(naturals->skip_last(2)->take(3)), (std::vector<int>{0, 1, 2}));
    // Two held back behind each element yielded, and its tracker one element ahead.
    EXPECT_EQ(naturals->reads, 6);
    // Through iterate, skip(2) drops 0 and 1, and take(2) stops the endless pass after 2 and 3.
    EXPECT_EQ(via_iterate(naturals->skip(2)->take(2)), (std::vector<int>{2, 3}));
}

TEST(Combining, SkipIterationHidesTheSkippedElementsFromTheHandler)
{
    auto source = counting<int>({1, 2, 3, 4});
    std::vector<int> seen;
    EXPECT_FALSE(source->skip(2)->iterate_if([&](const int& x) {
        seen.push_back(x);
        return false;
    }));
    // The handler sees only 3 before returning false. The skipped 1 and 2 never reach it.
    EXPECT_EQ(seen, std::vector<int>{3});
    // skip(4) over four elements leaves nothing, so the throwing handler must never run and the
    // pass counts as complete.
    EXPECT_TRUE(source->skip(4)->iterate_if([](const int&) -> bool { throw std::logic_error("called"); }));
}

TEST(Combining, CastAndOfTypeConvertObjectElements)
{
    auto dog = std::make_shared<Dog>();
    auto cat = std::make_shared<Cat>();
    auto animals = counting<std::shared_ptr<Animal>>({dog, nullptr, cat});

    // of_type keeps only elements that are a Dog, so the null and the Cat are dropped.
    EXPECT_EQ(via_tracker(animals->of_type<std::shared_ptr<Dog>>()), std::vector<std::shared_ptr<Dog>>{dog});
    // Every animal is an Object, but the null is still dropped, leaving 2.
    EXPECT_EQ(via_tracker(animals->of_type<std::shared_ptr<Object>>()).size(), 2u);
    // A cast to a class the object is not gives null, as a cast of null does.
    EXPECT_EQ(via_tracker(animals->cast<std::shared_ptr<Dog>>()),
              (std::vector<std::shared_ptr<Dog>>{dog, nullptr, nullptr}));
    // For plain values, cast converts each element, here int to double.
    EXPECT_EQ(via_tracker(counting<int>({1, 2})->cast<double>()), (std::vector<double>{1.0, 2.0}));
}

TEST(Combining, ActRunsItsHandlerOncePerElementPerPass)
{
    int calls = 0;
    auto acting = counting<int>({1, 2, 3})->act([&](const int&) { ++calls; });
    // act runs nothing until the sequence is read.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(via_tracker(acting), (std::vector<int>{1, 2, 3}));
    acting->iterate();
    // Two full passes over three elements give 3 + 3 = 6 calls.
    EXPECT_EQ(calls, 6);
}

TEST(Combining, SelectionsKeepTheirOrigins)
{
    auto words = counting<std::string>({"ab", "c"});
    // Each result pairs the source word with its selected value, such as "ab" with 2.
    auto contexts = via_tracker(words->contextualised_select([](const std::string& w) { return w.size(); }));
    EXPECT_EQ(contexts, (std::vector<SelectionContext<std::string, size_t>>{{"ab", 2}, {"c", 1}}));

    auto pairs = via_tracker(
        words->select_pairs([](const std::string& w) { return w.size(); }, [](const std::string& w) { return w + w; }));
    ASSERT_EQ(pairs.size(), 2u);
    // select_pairs applies both selectors to each word and sets both sides of the Pair. "ab" gives
    // 2 and "abab".
    EXPECT_TRUE(pairs[0]->value1_is_set() && pairs[0]->value2_is_set());
    EXPECT_EQ(show(pairs[0]), "2/abab");
}
