// The body streams' queue: first in, first out across the ring's wrap and growth, each
// element let go when it is taken, and a footprint that follows what is queued however
// many elements have gone through it.

#include <Harrowick/Server/detail/ChunkQueue.hpp>

#include <deque>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

using Harrowick::detail::ChunkQueue;

namespace {

std::vector<int> contents(ChunkQueue<std::shared_ptr<int>>& queue)
{
    std::vector<int> values;
    for (const auto& item : queue)
        values.push_back(*item);
    return values;
}

TEST(ChunkQueue, KeepsTheOrderOfAPlainQueueThroughWrapsAndGrowth)
{
    // Bursts of pushes and takes of varied sizes make the ring wrap, grow and shrink.
    std::mt19937 random(7);
    ChunkQueue<std::shared_ptr<int>> queue;
    std::deque<int> model;
    int next = 0;
    for (int step = 0; step < 20000; ++step) {
        int burst = static_cast<int>(random() % 40);
        if (random() % 2 == 0 || model.empty()) {
            for (int i = 0; i < burst; ++i) {
                queue.push_back(std::make_shared<int>(next));
                model.push_back(next++);
            }
        } else {
            for (int i = 0; i < burst && !model.empty(); ++i) {
                ASSERT_EQ(*queue.front(), model.front()) << "at step " << step;
                queue.pop_front();
                model.pop_front();
            }
        }
        ASSERT_EQ(queue.size(), model.size());
        ASSERT_EQ(queue.empty(), model.empty());
        if (step % 97 == 0) {
            ASSERT_EQ(contents(queue), std::vector<int>(model.begin(), model.end())) << "at step " << step;
        }
    }
}

TEST(ChunkQueue, LetsGoOfAnElementWhenItIsTakenAndOfAllOnClear)
{
    ChunkQueue<std::shared_ptr<int>> queue;
    std::vector<std::weak_ptr<int>> watched;
    for (int i = 0; i < 20; ++i) {
        auto item = std::make_shared<int>(i);
        watched.push_back(item);
        queue.push_back(std::move(item));
    }
    for (int i = 0; i < 5; ++i)
        queue.pop_front();
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(watched[i].expired(), i < 5);
    }
    queue.clear();
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(queue.capacity(), 0u);
    for (const auto& item : watched)
        EXPECT_TRUE(item.expired());
}

TEST(ChunkQueue, AQueueThatIsNeverEmptyKeepsItsFootprint)
{
    // A producer that stays six elements ahead of its consumer, as a fast response
    // stays ahead of a slow client, for two million elements.
    ChunkQueue<size_t> queue;
    for (size_t i = 0; i < 6; ++i)
        queue.push_back(i);
    size_t largest = queue.capacity();
    size_t out_of_order = 0;
    for (size_t i = 6; i < 2'000'000; ++i) {
        queue.push_back(i);
        out_of_order += queue.front() != i - 6;
        queue.pop_front();
        largest = std::max(largest, queue.capacity());
    }
    EXPECT_EQ(out_of_order, 0u);
    EXPECT_EQ(queue.size(), 6u);
    EXPECT_LE(largest, ChunkQueue<size_t>::min_capacity);
}

TEST(ChunkQueue, ShrinksAfterABurstDrains)
{
    ChunkQueue<std::shared_ptr<int>> queue;
    for (int i = 0; i < 100000; ++i)
        queue.push_back(std::make_shared<int>(i));
    EXPECT_GE(queue.capacity(), 100000u);
    // Drained down to two elements, and kept there while more go through.
    for (int i = 0; i < 99998; ++i)
        queue.pop_front();
    for (int i = 0; i < 1000; ++i) {
        queue.push_back(std::make_shared<int>(i));
        queue.pop_front();
    }
    EXPECT_EQ(queue.size(), 2u);
    EXPECT_LE(queue.capacity(), ChunkQueue<std::shared_ptr<int>>::min_capacity);
}

} // namespace
