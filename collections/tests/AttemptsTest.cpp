/*
 * Tests the Attempts view that attempt_select and its kin build over a counting source. Each
 * element becomes a record holding either a value or the error thrown for it, and a failure keeps
 * its place among the values. Building a view reads nothing, and collectors rethrow the first
 * failure they meet. The helpers turn records into text and count the source's trackers and reads,
 * so laziness and early stops can be checked.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "ErrorExpectations.hpp"
#include "LogCapture.hpp"

#include <functional>
#include <string>
#include <vector>

using namespace Quorvale;
using QuorvaleTests::counting;
using QuorvaleTests::expect_error;

namespace {

// Every failure in these tests uses this error, so the messages read "no" followed by the value.
IndexError missing(int value) { return IndexError(IndexError::Code::KEY_NOT_FOUND, "no " + std::to_string(value)); }

// 1, 2, 3 mapped to ten times their value, failing on 2.
auto fails_on_two(const std::shared_ptr<QuorvaleTests::CountingSource<int>>& source)
{
    return source->attempt_select([](int value) {
        if (value == 2)
            throw missing(value);
        return value * 10;
    });
}

// "ok 10" or "failed: <message>" for each record of a view, in order.
template <class T> std::vector<std::string> outcomes(Attempts<T>& view)
{
    std::vector<std::string> seen;
    // Iterating as_enumerable walks the records themselves, so a failure shows up as a record
    // instead of being thrown.
    view.as_enumerable()->iterate([&](const Attempt<T>& record) {
        if (record.success())
            seen.push_back("ok " + Operators::Stringify<T>{}(*record.result()));
        else
            seen.push_back(std::string("failed: ") + record.error_record()->message());
    });
    return seen;
}

template <class T> std::vector<T> read(Enumerable<T>& sequence)
{
    std::vector<T> items;
    sequence.iterate([&](const T& item) { items.push_back(item); });
    return items;
}

} // namespace

TEST(AttemptSelect, AFailureInTheMiddleLeavesTheOthersLazily)
{
    auto source = counting<int>({1, 2, 3});
    auto view = fails_on_two(source);
    // No tracker has been taken yet, so making the view read nothing.
    EXPECT_EQ(source->trackers, 0);
    // The record's element type is the selector's result type, int, whose type name is gint.
    EXPECT_EQ(view->get_attempt_element_type().name(), "gint");
    EXPECT_EQ(outcomes(*view), (std::vector<std::string>{"ok 10", "failed: no 2", "ok 30"}));
    // get_results drops the failure at 2, leaving 10 and 30.
    EXPECT_EQ(read(*view->get_results()), (std::vector<int>{10, 30}));
    auto errors = read(*view->get_errors());
    ASSERT_EQ(errors.size(), 1u);
    // Errors are kept as exception pointers, so they are rethrown to check their type, code and
    // message.
    expect_error<IndexError>([&] { std::rethrow_exception(errors[0]); }, IndexError::Code::KEY_NOT_FOUND, "no 2");
    EXPECT_FALSE(view->fully_successful());
}

TEST(AttemptSelect, CollectorsStopAtTheFirstFailureAndPassItOn)
{
    // Each of these collectors needs every value, so it must stop and rethrow at the failed
    // record.
    const std::vector<std::pair<const char*, std::function<void(Attempts<int>&)>>> collectors = {
        {"to_series", [](auto& v) { v.to_series(); }},
        {"to_vector", [](auto& v) { v.to_vector(); }},
        {"to_array", [](auto& v) { v.to_array(); }},
        {"to_immutable_buffer", [](auto& v) { v.to_immutable_buffer(); }},
        {"to_buffer", [](auto& v) { v.to_buffer(); }},
        {"to_set", [](auto& v) { v.to_set(); }},
        {"to_dictionary", [](auto& v) { v.to_dictionary([](int x) { return x; }); }},
        {"to_elements", [](auto& v) { v.to_elements(); }},
        {"aggregate", [](auto& v) { v.aggregate(0, [](int a, int x) { return a + x; }); }},
        {"max", [](auto& v) { v.max([](int x) { return x; }); }},
        {"all", [](auto& v) { v.all([](int) { return true; }); }},
        {"contains", [](auto& v) { v.contains(99); }},
    };
    for (const auto& [name, collect] : collectors) {
        SCOPED_TRACE(name);
        auto source = counting<int>({1, 2, 3});
        auto view = fails_on_two(source);
        expect_error<IndexError>([&] { collect(*view); }, IndexError::Code::KEY_NOT_FOUND, "no 2");
        // Two reads: 1 succeeded, 2 failed, and the collector threw before reading 3.
        EXPECT_EQ(source->reads, 2);
    }
}

TEST(AttemptSelect, QueriesAnswerWithoutReadingFurtherThanTheyNeed)
{
    auto source = counting<int>({1, 2, 3});
    auto view = fails_on_two(source);
    EXPECT_TRUE(view->any());
    // any stops at the first record, a success, so only element 1 was read.
    EXPECT_EQ(source->reads, 1);
    EXPECT_FALSE(view->fully_successful());

    // When the first record is a failure, any throws that error instead of answering true.
    auto failing_first = counting<int>({2, 1})->attempt_select([](int value) -> int { throw missing(value); });
    expect_error<IndexError>([&] { failing_first->any(); }, IndexError::Code::KEY_NOT_FOUND, "no 2");
}

TEST(AttemptWhere, KeepsMatchesAndFailuresAndDropsTheRest)
{
    auto view = counting<int>({1, 2, 3})->attempt_where([](int value) {
        if (value == 2)
            throw missing(value);
        return value != 1;
    });
    // 1 is dropped because the predicate gives false, 2 stays as its failure, and 3 matches.
    EXPECT_EQ(outcomes(*view), (std::vector<std::string>{"failed: no 2", "ok 3"}));
}

TEST(AttemptSelectNested, AFailedStepGivesExactlyOneFailureInItsPlace)
{
    auto view = counting<int>({1, 2, 3})->attempt_select_nested<std::string>([](int value) {
        if (value == 2)
            throw missing(value);
        std::vector<Attempt<std::string>> records{Attempt<std::string>::successful(std::to_string(value))};
        if (value == 3)
            records.push_back(Attempt<std::string>::unsuccessful(missing(33)));
        return std::shared_ptr<Enumerable<Attempt<std::string>>>(counting(records));
    });
    // Element 2 throws, which leaves exactly one failure in its place. Element 3's own nested
    // failure, "no 33", follows its success unchanged.
    EXPECT_EQ(outcomes(*view), (std::vector<std::string>{"ok 1", "failed: no 2", "ok 3", "failed: no 33"}));
}

TEST(AttemptContextualisedSelect, PairsEachElementWithItsValue)
{
    auto view = counting<std::string>({"a", "bb"})->attempt_contextualised_select([](const std::string& text) {
        if (text.empty())
            throw missing(0);
        return static_cast<int>(text.size());
    });
    auto contexts = view->to_array();
    ASSERT_EQ(contexts.size(), 2u);
    // Each context keeps the original element beside the selector's result, here "bb" and 2.
    EXPECT_EQ(contexts[1].origin, "bb");
    EXPECT_EQ(contexts[1].result, 2);
}

TEST(Attempts, AnEmptyViewCollectsNothing)
{
    auto view = counting<int>({})->attempt_select([](int value) { return value; });
    EXPECT_EQ(view->to_series()->get_length(), 0u);
    EXPECT_TRUE(view->to_array().empty());
    // With no records, max and min give nullopt, aggregate returns its seed untouched, all holds
    // trivially and no is true.
    EXPECT_EQ(view->max([](int x) { return x; }), std::nullopt);
    EXPECT_EQ(view->min([](int x) { return x; }), std::nullopt);
    EXPECT_EQ(view->aggregate(std::string("initial"), [](const std::string& a, int) { return a + "!"; }), "initial");
    EXPECT_FALSE(view->any());
    EXPECT_TRUE(view->all([](int) { return false; }));
    EXPECT_TRUE(view->no());
    EXPECT_TRUE(view->fully_successful());
}

TEST(Attempts, MaxAndMinKeepTheFirstOfEqualKeys)
{
    auto key = [](const std::string& text) { return text[1] - '0'; };
    auto view = counting<std::string>({"a5", "b9", "c9", "d2"})->attempt_select([](const std::string& s) { return s; });
    // The keys are 5, 9, 9 and 2. b9 and c9 tie, and the first of them, b9, is kept.
    EXPECT_EQ(view->max(key), "b9");
    auto lows = counting<std::string>({"a5", "b2", "c2"})->attempt_select([](const std::string& s) { return s; });
    // Keys 5, 2 and 2: min also keeps the first tie, b2 before c2.
    EXPECT_EQ(lows->min(key), "b2");
}

TEST(Attempts, ContainsComparesWithTheDefaultEquality)
{
    auto texts = counting<std::string>({"a", "b"})->attempt_select([](const std::string& s) { return s + "!"; });
    EXPECT_TRUE(texts->contains(std::string("b!")));
    EXPECT_FALSE(texts->contains(std::string("b")));

    auto object = std::make_shared<NullElement>();
    auto objects = counting<int>({1})->attempt_select([object](int) { return object; });
    // Shared pointers compare by identity, so the same NullElement is found and a fresh one is
    // not.
    EXPECT_TRUE(objects->contains(object));
    EXPECT_FALSE(objects->contains(std::make_shared<NullElement>()));
}

TEST(Attempts, CollectsIntoKeyedAndDynamicCollections)
{
    auto view = counting<std::string>({"apple", "avocado", "banana"})->attempt_select([](const std::string& s) {
        return s;
    });
    auto by_letter = view->to_dictionary([](const std::string& s) { return s.substr(0, 1); });
    EXPECT_EQ(by_letter->get_length(), 2u);
    // A later value replaces an earlier one under the same key: apple and avocado both have key
    // "a", and avocado wins.
    EXPECT_EQ(by_letter->get("a"), "avocado");
    auto lengths = view->select_to_dictionary([](const std::string& s) { return s; },
                                              [](const std::string& s) { return s.size(); });
    EXPECT_EQ(lengths->get("banana"), 6u);
    EXPECT_EQ(view->to_set()->get_length(), 3u);

    auto elements = view->to_elements();
    auto first = elements->get_tracker()->get_next();
    // to_elements wraps each native value in an element whose type is QuorvaleNativeElement.
    EXPECT_EQ(first->get_type().name(), "QuorvaleNativeElement");
    EXPECT_EQ(first->as<std::string>(), "apple");
    // std::string does not derive from Object, so building an object array fails with
    // INVALID_TYPE.
    expect_error<SequenceError>([&] { view->to_object_array(); }, SequenceError::Code::INVALID_TYPE,
                                "Can only make an object array of an Enumerable<T> where T is derrived from GLib.Object");
}

TEST(Attempts, LazyOperatorsKeepFailuresInPlace)
{
    auto source = counting<int>({1, 2, 3});
    auto view = fails_on_two(source);
    struct Case {
        const char* name;
        std::function<std::vector<std::string>()> run;
        std::vector<std::string> expected;
    };
    // Each operator runs over the view that fails on 2. Values pass through the operator, while
    // the failure record keeps its position unchanged.
    const std::vector<Case> cases = {
        {"where", [&] { return outcomes(*view->where([](int v) { return v == 30; })); }, {"failed: no 2", "ok 30"}},
        {"select", [&] { return outcomes(*view->select([](int v) { return v + 1; })); }, {"ok 11", "failed: no 2", "ok 31"}},
        {"cast", [&] { return outcomes(*view->cast<int64_t>()); }, {"ok 10", "failed: no 2", "ok 30"}},
        {"select_many", [&] {
             // Each value expands to itself and its negation, while the failure stays a single
             // record.
             return outcomes(*view->select_many([](int v) { return counting<int>({v, -v}); }));
         }, {"ok 10", "ok -10", "failed: no 2", "ok 30", "ok -30"}},
        {"select_where", [&] {
             // 10 is dropped because 10 > 10 is false, and 30 becomes "3" (30 / 10).
             return outcomes(*view->select_where<std::string>([](int v, std::string& out) {
                 out = std::to_string(v / 10);
                 return v > 10;
             }));
         }, {"failed: no 2", "ok 3"}},
        {"attempt_select", [&] {
             // The new failure at 30 takes 30's place after the earlier failure from 2.
             return outcomes(*view->attempt_select([](int v) -> int {
                 if (v == 30)
                     throw missing(v);
                 return v;
             }));
         }, {"ok 10", "failed: no 2", "failed: no 30"}},
        {"attempt_select_nested", [&] {
             return outcomes(*view->attempt_select_nested<int>([](int v) -> std::shared_ptr<Enumerable<Attempt<int>>> {
                 if (v == 30)
                     throw missing(v);
                 return counting<Attempt<int>>({Attempt<int>::successful(v), Attempt<int>::successful(v)});
             }));
         }, {"ok 10", "ok 10", "failed: no 2", "failed: no 30"}},
        {"skip keeps the view type", [&] { return outcomes(*view->skip(1)); }, {"failed: no 2", "ok 30"}},
        {"concat", [&] { return outcomes(*view->concat(view)); },
         {"ok 10", "failed: no 2", "ok 30", "ok 10", "failed: no 2", "ok 30"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(), c.expected);
    }
    // contextualised_select pairs the last value, 30, with 30 / 10 = 3.
    auto contexts = view->contextualised_select([](int v) { return v / 10; })->get_results();
    EXPECT_EQ(read(*contexts).back(), (SelectionContext<int, int>{30, 3}));
}

TEST(Attempts, BuildingOperatorsReadsNothing)
{
    auto source = counting<int>({1, 2, 3});
    // A chain of lazy operators still reads nothing and keeps the Attempts view type.
    auto view = fails_on_two(source)->where([](int) { return true; })->select([](int v) { return v; })->skip(1);
    EXPECT_EQ(source->trackers, 0);
    EXPECT_EQ(view->get_type().name(), "QuorvaleAttempts");
    // skip(1) drops the record for 10, and get_results then drops the failure, leaving 30.
    EXPECT_EQ(read(*view->get_results()), (std::vector<int>{30}));
}

TEST(Attempts, IsTheViewThatAnAttemptSequencePromotesTo)
{
    auto records = counting<Attempt<int>>({Attempt<int>::successful(4)});
    // A sequence of Attempt records promotes to Attempts, which wraps that same sequence, as
    // get_inner shows.
    auto view = records->promote_to<Attempts<int>>();
    EXPECT_EQ(view->to_array(), std::vector<int>{4});
    EXPECT_EQ(view->get_inner().get(), static_cast<Enumerable<Attempt<int>>*>(records.get()));
    // Plain ints are not Attempt records, so the promotion fails with INCOMPATIBLE_ELEMENT_TYPE.
    expect_error<PromotionError>([] { counting<int>({})->promote_to<Attempts<int>>(); },
                                 PromotionError::Code::INCOMPATIBLE_ELEMENT_TYPE,
                                 "Enumerable has an element type of gint which cannot be wrapped by QuorvaleAttempts");
}

TEST(Attempts, WrapPointsTheViewAtItsRecordsAndRefusesNone)
{
    auto view = std::make_shared<Attempts<int>>();
    // A view made without records has no results to give.
    EXPECT_EQ(view->get_results(), nullptr);
    auto first = counting<Attempt<int>>({Attempt<int>::successful(1)});
    auto second = counting<Attempt<int>>({Attempt<int>::successful(2)});
    EXPECT_EQ(view->wrap(first), view);
    // wrap returns the view itself and replaces its records, so afterwards only 2 is read.
    EXPECT_EQ(view->wrap(second), view);
    EXPECT_EQ(view->to_array(), std::vector<int>{2});

    // A null enumerable is refused with a logged assertion and a null return, and the previous
    // records stay in place.
    QuorvaleTests::LogCapture log;
    EXPECT_EQ(view->wrap(nullptr), nullptr);
    EXPECT_EQ(view->adhere(nullptr), nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Quorvale::Attempts::wrap: assertion 'enumerable != NULL' failed",
                                                   "Quorvale::Attempts::adhere: assertion 'enumerable != NULL' failed"}));
    EXPECT_EQ(view->to_array(), std::vector<int>{2});
}
