/*
 * Tests for Series, a linked list with removal from the front and appending at the end. The tests
 * cover pop_start and its empty error, a table of edits checked through to_array and get_length
 * with an append afterwards to test the end link, element lifetimes seen through shared_ptr use
 * counts, trackers that outlive removal and the series itself, adding a series to itself, dropping
 * a long chain, and add, pop and traversal running on three threads at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "CountingSource.hpp"
#include "ErrorExpectations.hpp"

using namespace Quorvale;
using DataStructures::Series;
using QuorvaleTests::counting;

namespace {

// Builds a series by adding the items in order, so to_array starts out equal to items.
template <class T> std::shared_ptr<Series<T>> series_of(std::vector<T> items)
{
    auto series = std::make_shared<Series<T>>();
    for (const auto& item : items)
        series->add(item);
    return series;
}

using Strings = std::vector<std::string>;

} // namespace

// An empty series throws NO_ELEMENTS with its own message. Pops take elements in insertion order,
// and adding still works after the series was emptied.
TEST(Series, PopStartTakesTheFirstElement)
{
    auto series = std::make_shared<Series<std::string>>();
    QuorvaleTests::expect_error<SequenceError>([&] { series->pop_start(); }, SequenceError::Code::NO_ELEMENTS,
                                               "Series contains no elements");
    series->add("x");
    series->add("y");
    EXPECT_EQ(series->pop_start(), "x");
    EXPECT_EQ(series->get_length(), 1u);
    EXPECT_EQ(series->pop_start(), "y");
    EXPECT_EQ(series->peek_count(), 0u);
    series->add("z");
    EXPECT_EQ(series->to_array(), Strings{"z"});
}

// After each edit, contents and length must match. Appending "end" then shows the end link was
// kept right: for example, once b and c are removed from a, b, c, "end" must follow a.
TEST(Series, ChangesKeepTheListWellLinked)
{
    struct Case {
        const char* name;
        Strings start;
        std::function<void(Series<std::string>&)> change;
        Strings result;
    };
    // Turns a set of names into a membership predicate for the remove calls.
    const auto in = [](std::set<std::string> names) {
        return [names](const std::string& s) { return names.contains(s); };
    };
    const auto sequence = [](Strings items) { return counting<std::string>(std::move(items)); };
    const std::vector<Case> cases = {
        {"add all of nothing", {"a"}, [&](auto& s) { s.add_all(sequence({})); }, {"a"}},
        {"add all at the start of nothing", {"a"}, [&](auto& s) { s.add_all_start(sequence({})); }, {"a"}},
        {"add all at the start", {"c"}, [&](auto& s) { s.add_all_start(sequence({"a", "b"})); }, {"a", "b", "c"}},
        {"add all at the start of empty", {}, [&](auto& s) { s.add_all_start(sequence({"a", "b"})); }, {"a", "b"}},
        {"add at the start", {"b"}, [](auto& s) { s.add_start("a"); }, {"a", "b"}},
        {"add at the start of empty", {}, [](auto& s) { s.add_start("a"); }, {"a"}},
        {"remove neighbours", {"a", "b", "c", "d"}, [&](auto& s) { s.remove_all_where(in({"b", "c"})); }, {"a", "d"}},
        {"remove the last ones", {"a", "b", "c"}, [&](auto& s) { s.remove_all_where(in({"b", "c"})); }, {"a"}},
        {"remove every one", {"a", "b"}, [&](auto& s) { s.remove_all_where(in({"a", "b"})); }, {}},
        {"remove the first match only", {"a", "b", "a"}, [&](auto& s) { s.remove_first_where(in({"a"})); }, {"b", "a"}},
        {"remove without a match", {"a", "b"}, [&](auto& s) { s.remove_first_where(in({"z"})); }, {"a", "b"}},
        {"remove by content", {"a", "b"}, [](auto& s) { s.remove(std::string(1, 'b')); }, {"a"}},
        {"clear", {"a", "b"}, [](auto& s) { s.clear(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto series = series_of(c.start);
        c.change(*series);
        EXPECT_EQ(series->to_array(), c.result);
        EXPECT_EQ(series->get_length(), c.result.size());
        // The end is right: a later add appends after the last element.
        series->add("end");
        auto expected = c.result;
        expected.push_back("end");
        EXPECT_EQ(series->to_array(), expected);
    }
}

// The test holds one reference and the series four, giving 5. pop_start hands its reference to
// popped, so the count stays at 5 until popped is reset. Each removal or clear then drops exactly
// one per element: 3 and then 1.
TEST(Series, ReleasesEachElementOnceAndHandsPoppedOnesOver)
{
    auto element = std::make_shared<int>(1);
    auto series = std::make_shared<Series<std::shared_ptr<int>>>();
    series->add(element);
    series->add_start(element);
    series->add_all(counting<std::shared_ptr<int>>({element, element}));
    EXPECT_EQ(element.use_count(), 5);
    auto popped = series->pop_start();
    EXPECT_EQ(element.use_count(), 5);
    popped.reset();
    series->remove_first_where([](const auto&) { return true; });
    EXPECT_EQ(element.use_count(), 3);
    series->clear();
    EXPECT_EQ(element.use_count(), 1);
}

// After giving a, the tracker stands on b. Removing b, popping a and dropping the series still
// leave it yielding b then c.
TEST(Series, TraversalOutlivesRemovalAndTheSeries)
{
    auto series = series_of<std::string>({"a", "b", "c"});
    auto tracker = series->get_tracker();
    ASSERT_TRUE(tracker->has_next());
    EXPECT_EQ(tracker->get_next(), "a");
    // The tracker stands on b: taking b out does not take it off its path.
    series->remove_first_where([](const std::string& s) { return s == "b"; });
    series->pop_start();
    series.reset();
    std::string rest;
    while (tracker->has_next())
        rest += tracker->get_next();
    EXPECT_EQ(rest, "bc");
}

// add_all of itself appends only what the series held when called: {1,2} becomes four elements.
// add_all_start then prepends those four, giving eight.
TEST(Series, AddAllOfItselfAppendsWhatItHeld)
{
    auto series = series_of<int>({1, 2});
    series->add_all(series);
    series->add_all_start(series);
    EXPECT_EQ(series->to_array(), (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2}));
}

// The tracker keeps the 300000-node chain alive after the series is dropped. Resetting it frees
// the whole chain at once, which must not exhaust the stack.
TEST(Series, FreesALongChainWithoutDeepRecursion)
{
    auto series = std::make_shared<Series<int>>();
    for (int i = 0; i < 300000; ++i)
        series->add(i);
    auto tracker = series->get_tracker();
    series.reset();
    EXPECT_EQ(tracker->get_next(), 0);
    tracker.reset();
}

// The appender adds chunks 0 to 1999 while the popper takes them from the front, yielding whenever
// the series is momentarily empty. The traverser meanwhile passes over the series again and again
// until appending ends. Each pass must see strictly rising numbers, popped must hold every chunk
// in order, and the series must end empty.
TEST(Series, AppendPopAndTraverseOnThreeThreads)
{
    auto series = std::make_shared<Series<std::string>>();
    constexpr int total = 2000;
    std::atomic<bool> appended{false};
    std::thread appender([&] {
        for (int i = 0; i < total; ++i)
            series->add("chunk " + std::to_string(i));
        appended = true;
    });
    std::vector<std::string> popped;
    std::thread popper([&] {
        // popped is touched only by this thread until the join below.
        while (popped.size() < total) {
            try {
                popped.push_back(series->pop_start());
            } catch (const SequenceError&) {
                std::this_thread::yield();
            }
        }
    });
    std::thread traverser([&] {
        while (!appended) {
            int last = -1;
            for (const auto& item : *series) {
                // substr(6) skips "chunk " and leaves the number.
                int number = std::stoi(item.substr(6));
                EXPECT_GT(number, last);
                last = number;
            }
        }
    });
    appender.join();
    popper.join();
    traverser.join();
    ASSERT_EQ(popped.size(), size_t{total});
    for (int i = 0; i < total; ++i)
        ASSERT_EQ(popped[i], "chunk " + std::to_string(i));
    EXPECT_EQ(series->get_length(), 0u);
}
