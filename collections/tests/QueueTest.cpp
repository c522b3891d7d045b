/*
 * Tests for the three queue kinds, Fifo, Lifo and PriorityQueue, which start blocking. While
 * blocking, pop and traversal wait for a push or for unblock; once unblocked, an empty queue
 * throws SequenceError NO_ELEMENTS instead. queue_kinds lets most tests run once per kind with the
 * error text each kind gives, expect_sequence_error checks such an error, and drain consumes
 * through iterate. Threaded tests run a call under std::async and take a 20 ms timeout from
 * wait_for as proof that the call is still waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <future>
#include <numeric>
#include <thread>
#include <type_traits>

#include "CountingSource.hpp"
#include "LogCapture.hpp"

using namespace Quorvale;
using namespace Quorvale::DataStructures;
using namespace std::chrono_literals;
using QuorvaleTests::counting;

namespace {

// One queue kind: a trace name, a factory for a fresh empty queue, and the exact messages expected
// from peek and from pop when it is empty.
struct QueueKind {
    const char* name;
    std::function<std::shared_ptr<Queue<std::string>>()> make;
    const char* peek_message;
    const char* pop_message;
};

// Built once, on first call, as a function-local static. PriorityQueue gets an explicit comparison
// because it has no default order.
const std::vector<QueueKind>& queue_kinds()
{
    static const std::vector<QueueKind> kinds = {
        {"Fifo", [] { return std::make_shared<Fifo<std::string>>(); }, "No elements in queue",
         "No elements in unblocked queue to pop"},
        {"Lifo", [] { return std::make_shared<Lifo<std::string>>(); }, "No elements in stack",
         "No elements in unblocked stack to pop"},
        {"PriorityQueue",
         [] { return std::make_shared<PriorityQueue<std::string>>(Operators::comparison<std::string>()); },
         "No elements in priority queue", "No elements in unblocked priority queue to pop"},
    };
    return kinds;
}

// Fails the test if step returns. Only SequenceError is caught, so any other exception escapes to
// gtest as an error. Code, domain and message must all match.
template <class F> void expect_sequence_error(F&& step, const std::string& message)
{
    try {
        step();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const SequenceError& error) {
        EXPECT_EQ(error.error_code(), SequenceError::Code::NO_ELEMENTS);
        EXPECT_EQ(error.domain(), "quorvale-sequence-error-quark");
        EXPECT_EQ(error.message(), message);
    }
}

// iterate on a queue consumes what it yields; on a blocking queue it waits for more until unblock.
std::vector<std::string> drain(Enumerable<std::string>& sequence)
{
    std::vector<std::string> items;
    sequence.iterate([&](const std::string& item) { items.push_back(item); });
    return items;
}

} // namespace

// On an empty queue, peek throws at once whether or not it blocks, while pop throws only after
// unblock. The try variants give nullopt instead of throwing, and every kind reports category
// EXTERNAL.
TEST(Queue, EmptyQueueErrorsCarryTheirTexts)
{
    for (const auto& kind : queue_kinds()) {
        SCOPED_TRACE(kind.name);
        auto queue = kind.make();
        // peek never waits, also while the queue blocks.
        expect_sequence_error([&] { queue->peek(); }, kind.peek_message);
        EXPECT_EQ(queue->try_peek(), std::nullopt);
        EXPECT_FALSE(queue->get_is_unblocked());
        queue->unblock();
        EXPECT_TRUE(queue->get_is_unblocked());
        expect_sequence_error([&] { queue->pop(); }, kind.pop_message);
        EXPECT_EQ(queue->try_pop(), std::nullopt);
        EXPECT_EQ(queue->get_info()->get_category(), EnumerableCategory::EXTERNAL);
    }
}

TEST(Queue, BlockedPopIsWokenByPushAndByUnblock)
{
    for (const auto& kind : queue_kinds()) {
        SCOPED_TRACE(kind.name);
        auto queue = kind.make();
        // The lambda captures queue by reference. That is sound only because get is called on each
        // future before the loop iteration ends.
        auto popped = std::async(std::launch::async, [&] { return queue->pop(); });
        // A timeout here means pop is still waiting on the empty, blocking queue.
        EXPECT_EQ(popped.wait_for(20ms), std::future_status::timeout);
        queue->push("x");
        EXPECT_EQ(popped.get(), "x");

        auto failed = std::async(std::launch::async, [&] { queue->pop(); });
        EXPECT_EQ(failed.wait_for(20ms), std::future_status::timeout);
        queue->unblock();
        // future::get rethrows the SequenceError thrown on the async thread, so
        // expect_sequence_error sees it here.
        expect_sequence_error([&] { failed.get(); }, kind.pop_message);

        // Pushes after unblock are still delivered.
        queue->push("late");
        EXPECT_EQ(queue->pop(), "late");
    }
}

// A traversal that has yielded what is there keeps waiting while the queue blocks, and only
// unblock ends it. The items are sorted because their order depends on the kind and on whether b
// arrives before or after a is taken.
TEST(Queue, BlockingTraversalWaitsForMoreUntilUnblocked)
{
    for (const auto& kind : queue_kinds()) {
        SCOPED_TRACE(kind.name);
        auto queue = kind.make();
        queue->push("a");
        auto traversed = std::async(std::launch::async, [&] { return drain(*queue); });
        queue->push("b");
        EXPECT_EQ(traversed.wait_for(20ms), std::future_status::timeout);
        queue->unblock();
        auto items = traversed.get();
        std::sort(items.begin(), items.end());
        EXPECT_EQ(items, (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(queue->try_pop(), std::nullopt);
    }
}

// Pushing b, c, a gives insertion order for Fifo, reverse order for Lifo and ascending order for
// PriorityQueue. peek shows the front without removing it, since drain still yields all three, and
// the second drain is empty because traversal consumes.
TEST(Queue, TraversalConsumesAndSecondTraversalIsEmpty)
{
    struct Case {
        std::shared_ptr<Queue<std::string>> queue;
        std::vector<std::string> order;
    };
    std::vector<Case> cases = {
        {std::make_shared<Fifo<std::string>>(), {"b", "c", "a"}},
        {std::make_shared<Lifo<std::string>>(), {"a", "c", "b"}},
        {std::make_shared<PriorityQueue<std::string>>(Operators::comparison<std::string>()), {"a", "b", "c"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.queue->get_type().name());
        for (const char* item : {"b", "c", "a"})
            c.queue->push(item);
        c.queue->unblock();
        EXPECT_EQ(c.queue->peek(), c.order.front());
        EXPECT_EQ(drain(*c.queue), c.order);
        EXPECT_TRUE(drain(*c.queue).empty());
    }
}

// push_all copies a, b, c in source order, and push_start puts d where the next pop takes from.
// Lifo therefore yields d and then c, b, a. The source still counts 3, so push_all only reads it.
TEST(Queue, PushAllCopiesTheSourceInItsOrder)
{
    auto source = counting<std::string>({"a", "b", "c"});
    auto fifo = std::make_shared<Fifo<std::string>>();
    fifo->push_all(source);
    fifo->push_start("d");
    auto lifo = std::make_shared<Lifo<std::string>>();
    lifo->push_all(source);
    lifo->push_start("d");
    fifo->unblock();
    lifo->unblock();
    EXPECT_EQ(drain(*fifo), (std::vector<std::string>{"d", "a", "b", "c"}));
    EXPECT_EQ(drain(*lifo), (std::vector<std::string>{"d", "c", "b", "a"}));
    EXPECT_EQ(source->count(), 3u);
}

// Pushing a queue into itself yields a second copy of each element already there. Sorting makes
// the check independent of kind order.
TEST(Queue, PushAllOfItselfAddsCopiesWithoutWaiting)
{
    for (const auto& kind : queue_kinds()) {
        SCOPED_TRACE(kind.name);
        auto queue = kind.make();
        queue->push("a");
        queue->push("b");
        // Still blocking: reading itself must neither deadlock nor wait for more.
        queue->push_all(queue);
        queue->unblock();
        auto items = drain(*queue);
        std::sort(items.begin(), items.end());
        EXPECT_EQ(items, (std::vector<std::string>{"a", "a", "b", "b"}));
    }
}

// has_next answering true reserves an element for that tracker, so two trackers get different
// elements, and the first then finds nothing left. A tracker dropped while holding a reservation
// returns its element, so pop still gets c.
TEST(Queue, ConsumersTakeEachElementOnceAndDroppedTrackersGiveItBack)
{
    for (const auto& kind : queue_kinds()) {
        SCOPED_TRACE(kind.name);
        auto queue = kind.make();
        queue->push("a");
        queue->push("b");
        queue->unblock();
        auto first = queue->get_tracker();
        auto second = queue->get_tracker();
        ASSERT_TRUE(first->has_next());
        ASSERT_TRUE(second->has_next());
        // Each has_next that answered true holds its own element.
        EXPECT_NE(first->get_next(), second->get_next());
        EXPECT_FALSE(first->has_next());

        queue->push("c");
        auto dropped = queue->get_tracker();
        ASSERT_TRUE(dropped->has_next());
        dropped.reset();
        EXPECT_EQ(queue->pop(), "c");
    }
}

// Producer p pushes p*500 through p*500+499, so the three producers give 1500 distinct values, 0
// to 1499, while two consumers traverse concurrently. Unblock after the joins ends both
// traversals, and the merged, sorted result must equal 0..1499, so each item went to exactly one
// consumer once.
TEST(Queue, ManyProducersAndConsumersDeliverEveryItemOnce)
{
    auto fifo = std::make_shared<Fifo<int>>();
    constexpr int per_producer = 500;
    std::vector<std::thread> producers;
    for (int p = 0; p < 3; ++p)
        producers.emplace_back([&, p] {
            for (int i = 0; i < per_producer; ++i)
                fifo->push(p * per_producer + i);
        });
    auto consume = [&] {
        std::vector<int> seen;
        fifo->iterate([&](int item) { seen.push_back(item); });
        return seen;
    };
    auto one = std::async(std::launch::async, consume);
    auto two = std::async(std::launch::async, consume);
    for (auto& producer : producers)
        producer.join();
    fifo->unblock();
    auto seen = one.get();
    auto more = two.get();
    seen.insert(seen.end(), more.begin(), more.end());
    std::sort(seen.begin(), seen.end());
    std::vector<int> expected(3 * per_producer);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(seen, expected);
}

TEST(PriorityQueue, EqualElementsLeaveInHeapOrder)
{
    // Only the first character ranks: a, b and c are equal.
    auto queue = std::make_shared<PriorityQueue<std::string>>(
        [](const std::string& x, const std::string& y) { return Operators::Comparison<char>{}(x[0], y[0]); });
    // All three rank equal, so pop order follows the heap's layout: 1a, 1c, 1b, not insertion
    // order.
    for (const char* item : {"1a", "1b", "1c"})
        queue->push(item);
    // Unlike Fifo and Lifo, a PriorityQueue reports a count.
    EXPECT_EQ(queue->peek_count(), 3u);
    EXPECT_EQ(queue->pop(), "1a");
    EXPECT_EQ(queue->pop(), "1c");
    EXPECT_EQ(queue->pop(), "1b");
    EXPECT_EQ(queue->peek_count(), 0u);

    auto numbers = std::make_shared<PriorityQueue<int>>(Operators::comparison<int>());
    for (int n : {5, 1, 3, 9, 2, 2})
        numbers->push(n);
    numbers->unblock();
    std::vector<int> out;
    numbers->iterate([&](int n) { out.push_back(n); });
    // Ascending order, with the duplicate 2 kept as two elements.
    EXPECT_EQ(out, (std::vector<int>{1, 2, 2, 3, 5, 9}));
}

// Fifo and Lifo give no count, even when unblocked and empty.
TEST(Queue, FifoAndLifoHaveNoCount)
{
    auto fifo = std::make_shared<Fifo<int>>();
    fifo->unblock();
    EXPECT_EQ(fifo->peek_count(), std::nullopt);
    EXPECT_EQ(std::make_shared<Lifo<int>>()->peek_count(), std::nullopt);
}

TEST(PriorityQueue, TakesItsComparisonFromTheCaller)
{
    // No order is taken for granted: the caller names one.
    static_assert(!std::is_default_constructible_v<PriorityQueue<int>>);

    QuorvaleTests::LogCapture log;
    // A null comparison is logged once, at construction.
    auto queue = std::make_shared<PriorityQueue<int>>(nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Quorvale::DataStructures::PriorityQueue::PriorityQueue: assertion 'compare_func != NULL' "
                             "failed",
                         }));
    // Without one every element ranks equal: each still comes out once.
    for (int n : {3, 1, 2})
        queue->push(n);
    queue->unblock();
    std::vector<int> out;
    queue->iterate([&](int n) { out.push_back(n); });
    std::sort(out.begin(), out.end());
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
    // Pushing and traversing with the null comparison logged nothing more.
    EXPECT_EQ(log.lines.size(), 1u);
}
