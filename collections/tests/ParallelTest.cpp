/*
 * Checks parallel_select, parallel_where, parallel_iterate and parallel_contextualised_select, and
 * the ParallelTransform and ParallelFilter types behind the first two. Workers start when a
 * tracker is taken, read one shared tracker over the input, run the delegate on named threads of
 * their own and hand results to the consumer; counts of reads, trackers and delegate calls on
 * CountingSource and Naturals show how much work each pass does. Other tests cover how errors from
 * a worker or from the input reach the consumer, how an early stop ends the workers, how a pass
 * describes itself, and how views and proxies carry the operators.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "ErrorExpectations.hpp"
#include "LogCapture.hpp"
#include "QuerySources.hpp"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <mutex>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Quorvale;
using QuorvaleTests::counting;
using QuorvaleTests::expect_error;
using QuorvaleTests::Naturals;

namespace {

std::vector<int> upto(int n)
{
    // Builds 0 to n-1.
    std::vector<int> items(static_cast<size_t>(n));
    std::iota(items.begin(), items.end(), 0);
    return items;
}

// Takes a copy and sorts it, so results whose order across workers is not fixed can be compared as
// multisets.
std::vector<int> sorted(std::vector<int> items)
{
    std::sort(items.begin(), items.end());
    return items;
}

// The threads that ran a delegate, with the names they carried.
struct ThreadLog {
    void record()
    {
        // Linux keeps thread names to 15 bytes plus the terminator, so a 16-byte buffer holds any
        // name.
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        // Workers call record concurrently, so both sets are updated under the lock.
        std::lock_guard lock(mutex);
        ids.insert(std::this_thread::get_id());
        names.insert(name);
    }

    std::mutex mutex;
    std::set<std::thread::id> ids;
    std::set<std::string> names;
};

// A promotion over text sequences; can_wrap accepts only an element type of std::string.
class Texts : public StickyProxyPromotion<Texts, std::string> {
public:
    QUORVALE_TYPE("Texts", StickyProxyPromotion<Texts, std::string>)

    bool can_wrap(const Type& elements) override { return elements == type_of<std::string>(); }
};

// A Proxy with nothing added, used to see which inner sequence an operator binds.
template <class T> class PlainProxy : public Proxy<T> {
public:
    QUORVALE_TYPE("PlainProxy", Proxy<T>)
};

// A parallel operation under test, built over a sequence of integers.
struct ParallelCase {
    const char* name;
    std::function<std::shared_ptr<Enumerable<int>>(std::shared_ptr<Enumerable<int>>, uint32_t workers)> build;
    // Computes the sequential result the parallel operator must match, as a multiset or, with one
    // worker, in order.
    std::function<std::vector<int>(const std::vector<int>&)> expected;
};

const std::vector<ParallelCase>& parallel_cases()
{
    // Built once on first call and shared by every test that loops over it.
    static const std::vector<ParallelCase> cases = {
        {"parallel_select",
         [](std::shared_ptr<Enumerable<int>> input, uint32_t workers) {
             return input->parallel_select([](const int& x) { return x * 3 + 1; }, workers);
         },
         [](const std::vector<int>& input) {
             std::vector<int> out;
             for (int x : input)
                 out.push_back(x * 3 + 1);
             return out;
         }},
        {"parallel_where",
         [](std::shared_ptr<Enumerable<int>> input, uint32_t workers) {
             return input->parallel_where([](const int& x) { return x % 7 == 2; }, workers);
         },
         [](const std::vector<int>& input) {
             std::vector<int> out;
             std::copy_if(input.begin(), input.end(), std::back_inserter(out), [](int x) { return x % 7 == 2; });
             return out;
         }},
    };
    return cases;
}

} // namespace

TEST(Parallel, YieldsEveryResultExactlyOnceAndInInputOrderWithOneWorker)
{
    const auto input = upto(100'000);
    for (const auto& operation : parallel_cases()) {
        const auto expected = operation.expected(input);
        // Only with one worker must results come in input order; with more, only the multiset must
        // match.
        for (uint32_t workers : {1u, 2u, 8u}) {
            SCOPED_TRACE(std::string(operation.name) + " with " + std::to_string(workers) + " workers");
            auto source = counting(input);
            auto results = operation.build(source, workers)->to_array();
            EXPECT_EQ(sorted(results), sorted(expected));
            if (workers == 1) {
                EXPECT_EQ(results, expected);
            }
            // All workers draw from a single tracker over the input, and each of the 100,000
            // elements is read exactly once.
            EXPECT_EQ(source->trackers, 1);
            EXPECT_EQ(source->reads, 100'000);
        }
    }
}

TEST(Parallel, AnEmptyInputEndsAtOnce)
{
    for (const auto& operation : parallel_cases()) {
        for (uint32_t workers : {1u, 8u}) {
            SCOPED_TRACE(std::string(operation.name) + " with " + std::to_string(workers) + " workers");
            auto tracker = operation.build(counting<int>({}), workers)->get_tracker();
            // has_next stays false when asked again, and get_next past the end throws NO_ELEMENTS.
            EXPECT_FALSE(tracker->has_next());
            EXPECT_FALSE(tracker->has_next());
            expect_error<SequenceError>([&] { tracker->get_next(); }, SequenceError::Code::NO_ELEMENTS,
                                        "No elements in unblocked queue to pop");
        }
    }
}

TEST(Parallel, WorkersStartWithTheTrackerOnNamedThreadsOfTheirOwn)
{
    struct Row {
        int32_t workers;
        int32_t most_threads;
    };
    const int32_t processors = detail::default_worker_count();
    // A positive count bounds the number of threads; 0 and a negative count both fall back to
    // default_worker_count.
    for (auto row : {Row{3, 3}, Row{0, processors}, Row{-5, processors}}) {
        SCOPED_TRACE("workers " + std::to_string(row.workers));
        auto source = counting(upto(2'000));
        ThreadLog threads;
        // The latch reaches zero only after all 2,000 elements are mapped, so wait would block for
        // good if workers waited for the consumer.
        std::latch all_mapped(2'000);
        auto transform = Modifiers::ParallelTransform<int, int>::create(
            source,
            [&](const int& x) {
                threads.record();
                all_mapped.count_down();
                return -x;
            },
            row.workers);

        // The workers map the whole input before the consumer asks for anything.
        auto tracker = transform->get_tracker();
        all_mapped.wait();
        EXPECT_EQ(source->reads, 2'000);

        std::vector<int> results;
        while (tracker->has_next())
            results.push_back(tracker->get_next());
        EXPECT_EQ(results.size(), 2'000u);
        EXPECT_GE(threads.ids.size(), 1u);
        EXPECT_LE(threads.ids.size(), static_cast<size_t>(row.most_threads));
        // No delegate call ran on the test thread.
        EXPECT_EQ(threads.ids.count(std::this_thread::get_id()), 0u);
        // "Quorvale Parallel Job Thread #<i>", cut to the 15 bytes Linux keeps.
        EXPECT_EQ(threads.names, std::set<std::string>{"Quorvale Parall"});
    }
}

TEST(Parallel, AConsumerThatStopsEarlyStopsTheWorkers)
{
    // Over an endless input the workers would never end by themselves.
    auto naturals = std::make_shared<Naturals>();
    std::atomic<int> calls = 0;
    auto doubled = naturals->parallel_select(
        [&](const int& x) {
            ++calls;
            return x * 2;
        },
        4);
    // first() takes one element, and it is even since every mapped value is x * 2.
    EXPECT_EQ(doubled->first() % 2, 0);
    // Every element read was mapped, and nothing runs once the tracker is gone.
    EXPECT_EQ(calls, naturals->reads);
    const int calls_after_first = calls;

    // This run uses another delegate, so calls counts only the first sequence's workers; its
    // unchanged value after this run shows they no longer ran.
    auto multiples = naturals->parallel_where([](const int& x) { return x % 5 == 0; }, 8)->take(3)->to_array();
    ASSERT_EQ(multiples.size(), 3u);
    for (int x : multiples)
        EXPECT_EQ(x % 5, 0);
    EXPECT_EQ(calls, calls_after_first);
}

TEST(Parallel, TheFirstErrorOfOneWorkerFollowsTheResultsBeforeIt)
{
    auto source = counting(upto(100));
    int calls = 0;
    auto mapped = source->parallel_select(
        [&](const int& x) {
            ++calls;
            if (x == 10)
                throw SequenceError(SequenceError::Code::INVALID_TYPE, "cannot map 10");
            return x;
        },
        1);
    // One worker keeps order, so the failing element 10 is preceded by exactly the results 0 to 9.
    auto tracker = mapped->get_tracker();
    std::vector<int> results;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(tracker->has_next());
        results.push_back(tracker->get_next());
    }
    EXPECT_EQ(results, upto(10));
    // The failure stays: a consumer cannot take it for the end of the sequence.
    for (int attempt = 0; attempt < 2; ++attempt)
        expect_error<SequenceError>([&] { tracker->has_next(); }, SequenceError::Code::INVALID_TYPE, "cannot map 10");
    // The single worker stopped after the failure: it mapped and read 0 to 10 and nothing past
    // them.
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(source->reads, 11);
}

TEST(Parallel, AnErrorOnAWorkerStopsTheRunAndReachesTheConsumerIntact)
{
    struct Row {
        const char* name;
        std::function<std::shared_ptr<Enumerable<int>>(std::shared_ptr<Enumerable<int>>, std::atomic<int>&)> build;
    };
    auto fail_at = [](int x) {
        if (x == 500)
            throw IndexError(IndexError::Code::KEY_NOT_FOUND, "no key 500");
    };
    // The failure comes from the select delegate, the where delegate or the input itself; in the
    // last row calls counts the parallel delegate, which never receives 500.
    const std::vector<Row> rows = {
        {"parallel_select",
         [=](auto input, std::atomic<int>& calls) {
             return input->parallel_select(
                 [=, &calls](const int& x) {
                     ++calls;
                     fail_at(x);
                     return x;
                 },
                 8);
         }},
        {"parallel_where",
         [=](auto input, std::atomic<int>& calls) {
             return input->parallel_where(
                 [=, &calls](const int& x) {
                     ++calls;
                     fail_at(x);
                     return true;
                 },
                 8);
         }},
        {"an input that fails",
         [=](auto input, std::atomic<int>& calls) {
             auto failing = input->select([=](const int& x) {
                 fail_at(x);
                 return x;
             });
             return failing->parallel_select(
                 [&calls](const int& x) {
                     ++calls;
                     return x;
                 },
                 2);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::atomic<int> calls = 0;
        auto source = counting(upto(100'000));
        auto sequence = row.build(source, calls);
        // Each pass fails alike; the first failure does not disturb the next pass.
        for (int pass = 0; pass < 2; ++pass) {
            // iterate with no handler drains the sequence, and the error must keep its own type,
            // code and message.
            expect_error<IndexError>([&] { sequence->iterate(); }, IndexError::Code::KEY_NOT_FOUND, "no key 500");
        }
        // Two full passes would read 200,000 elements, so fewer reads show that each pass stopped
        // after the failure.
        EXPECT_LT(source->reads, 2 * 100'000);
        EXPECT_LT(calls, 2 * 100'000);
    }

    // Exceptions of any kind survive the hand-over.
    auto thrown = counting(upto(10))->parallel_where(
        [](const int& x) -> bool {
            if (x == 3)
                throw std::out_of_range("three is out");
            return true;
        },
        4);
    // A standard exception, not one of the library's error types, keeps its type and message on
    // the way to the consumer.
    try {
        thrown->to_array();
        ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "three is out");
    }
}

TEST(Parallel, IterateReturnsOnlyAfterEveryHandlerRan)
{
    auto source = counting(upto(5'000));
    std::atomic<int> handled = 0;
    std::atomic<int64_t> sum = 0;
    // With 4 workers, every 500th element sleeps 2 ms so some handlers finish late, and both
    // totals are checked right after the call returns.
    source->parallel_iterate(
        [&](const int& x) {
            // Some calls are still busy when the others have finished.
            if (x % 500 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            sum += x;
            ++handled;
        },
        4);
    EXPECT_EQ(handled, 5'000);
    // 0 + 1 + ... + 4999 = 4999 * 5000 / 2 = 12,497,500.
    EXPECT_EQ(sum, int64_t{4'999} * 5'000 / 2);

    expect_error<SequenceError>(
        [&] {
            // A handler that throws at 4,000 makes parallel_iterate rethrow that same error to the
            // caller.
            source->parallel_iterate(
                [](const int& x) {
                    if (x == 4'000)
                        throw SequenceError(SequenceError::Code::NO_ELEMENTS, "handler gave up");
                },
                0);
        },
        SequenceError::Code::NO_ELEMENTS, "handler gave up");
}

TEST(Parallel, EachPassStartsItsOwnWorkersOverAFreshInput)
{
    auto source = counting(upto(1'000), true);
    std::atomic<int> calls = 0;
    auto evens = source->parallel_where(
        [&](const int& x) {
            ++calls;
            return x % 2 == 0;
        },
        3);
    // Building the sequence runs no delegate.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(evens->count(), 500u);
    EXPECT_EQ(evens->count(), 500u);
    // Each count() takes its own tracker and maps all 1,000 elements, giving 2,000 calls over 2
    // trackers.
    EXPECT_EQ(calls, 2'000);
    EXPECT_EQ(source->trackers, 2);
}

TEST(Parallel, DescribesItselfAsComputedOverItsInput)
{
    struct Row {
        const char* type_name;
        std::shared_ptr<Enumerable<int>> sequence;
        std::optional<uint32_t> count;
    };
    auto source = counting(upto(6), true);
    // The transform passes the input's count of 6 through; the filter reports none.
    const std::vector<Row> rows = {
        {"QuorvaleModifiersParallelTransform", source->parallel_select([](const int& x) { return x; }, 2), 6u},
        // A filter cannot know its count without reading, even over a counted input.
        {"QuorvaleModifiersParallelFilter", source->parallel_where([](const int&) { return true; }, 2),
         std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type_name);
        EXPECT_EQ(row.sequence->get_type().name(), row.type_name);
        EXPECT_EQ(row.sequence->peek_count(), row.count);
        auto info = row.sequence->get_info();
        // Both describe themselves as computed, with the counting source as their only listed
        // source.
        EXPECT_EQ(info->get_category(), EnumerableCategory::COMPUTED);
        std::vector<std::string> sources;
        info->get_sources()->iterate(
            [&](const auto& inner) { sources.push_back(inner->get_enumerable_type().name()); });
        EXPECT_EQ(sources, std::vector<std::string>{"CountingSource"});
    }
    // Building and describing read nothing: no tracker was taken from the source.
    EXPECT_EQ(source->trackers, 0);
}

TEST(Parallel, ContextualisedSelectPairsEachElementWithItsResult)
{
    // Each result arrives with its origin, so the pair can be checked even though the order is not
    // fixed.
    auto contexts = counting(upto(1'000))->parallel_contextualised_select([](const int& x) {
        return std::to_string(x);
    });
    std::vector<int> origins;
    contexts->iterate([&](const SelectionContext<int, std::string>& context) {
        EXPECT_EQ(context.result, std::to_string(context.origin));
        origins.push_back(context.origin);
    });
    EXPECT_EQ(sorted(origins), upto(1'000));
}

TEST(Parallel, ViewsKeepTheirTypeAndProxiesBindTheirInnerSequence)
{
    auto view = counting<std::string>({"a", "bb", "ccc", "dd"})->promote_to<Texts>();
    auto pairs = view->parallel_where([](const std::string& s) { return s.size() == 2; }, 2);
    // parallel_where on a view returns the view type itself, checked at compile time.
    static_assert(std::is_same_v<decltype(pairs), std::shared_ptr<Texts>>);
    auto found = pairs->to_array();
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"bb", "dd"}));

    auto proxy = std::make_shared<PlainProxy<int>>();
    proxy->set_inner(counting(upto(3)));
    // The operator binds the proxy's inner sequence of that moment, so replacing it afterwards
    // leaves the result at 0, -1, -2 from upto(3).
    auto negated = proxy->parallel_select([](const int& x) { return -x; }, 1);
    proxy->set_inner(counting(upto(5)));
    EXPECT_EQ(negated->to_array(), (std::vector<int>{0, -1, -2}));
}

TEST(Parallel, OperatorsAndTrackersNeedAnInput)
{
    QuorvaleTests::LogCapture log;
    auto identity = [](const int& x) { return x; };
    auto always = [](const int&) { return true; };
    // Each create with a null input logs one assertion line and returns null; the lines arrive in
    // call order.
    EXPECT_EQ((Modifiers::ParallelTransform<int, int>::create(nullptr, identity, 2)), nullptr);
    EXPECT_EQ(Modifiers::ParallelFilter<int>::create(nullptr, always, 2), nullptr);
    EXPECT_EQ((Modifiers::ParallelTransformTracker<int, int>::create(identity, 2, nullptr)), nullptr);
    EXPECT_EQ(Modifiers::ParallelFilterTracker<int>::create(always, 2, nullptr), nullptr);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "Quorvale::Modifiers::ParallelTransform::create: assertion 'input != NULL' failed",
                  "Quorvale::Modifiers::ParallelFilter::create: assertion 'input != NULL' failed",
                  "Quorvale::Modifiers::ParallelTransformTracker::create: assertion 'input != NULL' failed",
                  "Quorvale::Modifiers::ParallelFilterTracker::create: assertion 'input != NULL' failed",
              }));
}
