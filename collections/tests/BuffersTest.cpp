/*
 * Tests three buffer types built from sequences. ImmutableBuffer reads its source once into a
 * fixed snapshot, Buffer is a fixed-length writable array starting from default values, and
 * RingBuffer wraps indexes modulo its length and traverses without end. Each is checked for bounds
 * errors and their messages, independence from its source, and how it counts. The array helpers
 * for moving, reading and assigning elements are tested near the end.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "LogCapture.hpp"
#include "ListCollection.hpp"
#include "Reading.hpp"

using namespace Quorvale;
using namespace Quorvale::DataStructures;
using QuorvaleTests::counting;
using QuorvaleTests::items_of;
using QuorvaleTests::first_n;

namespace {

// Only an IndexError is caught, so any other exception escapes and fails the test; an index error
// with a different code or message fails the expectations.
template <class F> void expect_bounds_error(F&& step, const std::string& message)
{
    try {
        step();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const IndexError& error) {
        EXPECT_EQ(error.error_code(), IndexError::Code::INDEX_EXCEEDS_UPPER_BOUNDS);
        EXPECT_EQ(error.message(), message);
    }
}

} // namespace

TEST(Buffers, BoundsErrorsNameTheIndexUnsignedAndTheLength)
{
    auto immutable = counting<std::string>({"a", "b", "c"})->to_immutable_buffer();
    auto buffer = counting<std::string>({"a", "b", "c"})->to_buffer();
    auto empty_ring = std::make_shared<RingBuffer<std::string>>(0u);
    struct Case {
        const char* name;
        std::function<void()> step;
        const char* message;
    };
    // The largest unsigned index is printed as written, not as a negative number; the set_all case
    // starts at 2, so "y" lands at 2 and "z" is the index 3 that fails.
    const std::vector<Case> cases = {
        {"immutable get", [&] { immutable->get(3); }, "Tried to access index 3 on a buffer of length 3"},
        {"immutable largest index", [&] { immutable->get(4294967295u); },
         "Tried to access index 4294967295 on a buffer of length 3"},
        {"buffer get", [&] { buffer->get(3); }, "Tried to access index 3 on a buffer of length 3"},
        {"buffer set", [&] { buffer->set(3, "x"); }, "Tried to set index 3 on a buffer of length 3"},
        {"buffer set_all past the end", [&] { buffer->set_all(2, counting<std::string>({"y", "z"})); },
         "Tried to set index 3 on a buffer of length 3"},
        {"empty ring get", [&] { empty_ring->get(5); }, "Tried to access index 5 on a buffer of length 0"},
        {"empty ring set", [&] { empty_ring->set(0, "x"); }, "Tried to set index 0 on a buffer of length 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expect_bounds_error(c.step, c.message);
    }
    // try_get answers the same out-of-range indexes with an empty optional instead of throwing.
    EXPECT_EQ(immutable->try_get(3), std::nullopt);
    EXPECT_EQ(buffer->try_get(3), std::nullopt);
    EXPECT_EQ(empty_ring->try_get(0), std::nullopt);
    // set_all wrote position 2 before it failed at 3.
    EXPECT_EQ(items_of(*buffer), (std::vector<std::string>{"a", "b", "y"}));
    EXPECT_EQ(immutable->get(2), "c");
}

TEST(Buffers, SnapshotsAreIndependentOfTheirSource)
{
    auto source = QuorvaleTests::list_collection<int>({1, 2, 3});
    auto immutable = source->to_immutable_buffer();
    auto buffer = source->to_buffer();
    auto ring = source->to_ring_buffer();
    // Changing the source and the mutable copy afterwards must not reach the other snapshots.
    source->set(0, 9);
    source->add(4);
    buffer->set(1, 8);
    EXPECT_EQ(items_of(*immutable), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(items_of(*buffer), (std::vector<int>{1, 8, 3}));
    EXPECT_EQ(items_of(*ring->once()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(source->items, (std::vector<int>{9, 2, 3, 4}));
}

TEST(Buffers, ImmutableBufferReadsItsSourceOnceAndCountsWithoutTraversing)
{
    auto source = counting<int>({4, 5, 6, 5});
    auto immutable = source->to_immutable_buffer();
    // Building the snapshot opens exactly one tracker on the source.
    EXPECT_EQ(source->trackers, 1);
    EXPECT_EQ(immutable->count(), 4u);
    EXPECT_EQ(immutable->peek_count(), 4u);
    EXPECT_EQ(immutable->get_length(), 4u);
    EXPECT_EQ(immutable->first_index_of([](int x) { return x == 5; }), 1u);
    EXPECT_EQ(immutable->first_index_of([](int x) { return x > 9; }), std::nullopt);
    EXPECT_EQ(items_of(*immutable), items_of(*immutable));
    // After counting, searching and two full traversals the source has still been read only once
    // per element.
    EXPECT_EQ(source->reads, 4);
    EXPECT_EQ(immutable->get_info()->get_category(), EnumerableCategory::IN_MEMORY);

    // An empty source gives a known count of zero, not an unknown one.
    auto empty = counting<int>({})->to_immutable_buffer();
    EXPECT_EQ(empty->peek_count(), 0u);
    EXPECT_TRUE(items_of(*empty).empty());
}

TEST(Buffers, BufferStartsEmptyAndItsTraversalSeesWritesAhead)
{
    auto buffer = std::make_shared<Buffer<int>>(3u);
    EXPECT_EQ(buffer->get_length(), 3u);
    // A new Buffer holds default values, so index 0 reads 0.
    EXPECT_EQ(buffer->get(0), 0);
    auto tracker = buffer->get_tracker();
    // The tracker stands at index 0 when index 1 is written, so the write lies ahead of it.
    ASSERT_TRUE(tracker->next());
    buffer->set(1, 7);
    // Writing a slot's own value back leaves it unchanged.
    buffer->set(1, buffer->get(1));
    ASSERT_TRUE(tracker->next());
    EXPECT_EQ(tracker->get(), 7);

    auto words = std::make_shared<Buffer<std::string>>(5u);
    words->set_all(0, counting<std::string>({"a", "b"}));
    // Unwritten string slots stay empty strings.
    EXPECT_EQ(items_of(*words), (std::vector<std::string>{"a", "b", "", "", ""}));
}

TEST(Buffers, RingIndexesWrapAndItsTraversalNeverEnds)
{
    auto ring = counting<std::string>({"a", "b", "c"})->to_ring_buffer();
    // Indexes are taken modulo the length: 3 mod 3 is 0 and 7 mod 3 is 1.
    EXPECT_EQ(ring->get(3), "a");
    EXPECT_EQ(ring->get(7), "b");
    // 4294967295 is divisible by 3, so it maps to index 0; a ring with elements gives a value for
    // any index.
    EXPECT_EQ(ring->try_get(4294967295u), "a");
    EXPECT_EQ(first_n(*ring, 7), (std::vector<std::string>{"a", "b", "c", "a", "b", "c", "a"}));
    // The endless traversal has no count to give ahead, but count() counts one lap of three.
    EXPECT_EQ(ring->peek_count(), std::nullopt);
    EXPECT_EQ(ring->count(), 3u);
    // The predicate count covers one lap as well: two of the three elements are not "b".
    EXPECT_EQ(ring->count([](const std::string& s) { return s != "b"; }), 2u);
    EXPECT_EQ(ring->first_index_of([](const std::string& s) { return s == "c"; }), 2u);
    EXPECT_EQ(ring->first_index_of([](const std::string& s) { return s == "z"; }), std::nullopt);

    auto lap = ring->once();
    // Index 5 wraps to 2, replacing "c"; the lap taken earlier reads the ring live and sees "z".
    ring->set(5, "z");
    // A lap takes length elements of the endless traversal, so its count is only known by reading.
    EXPECT_EQ(lap->peek_count(), std::nullopt);
    EXPECT_EQ(items_of(*lap), (std::vector<std::string>{"a", "b", "z"}));
    EXPECT_EQ(lap->count(), 3u);
}

TEST(Buffers, RingKeepsTheLastElementsWrittenToIt)
{
    auto ring = std::make_shared<RingBuffer<int>>(3u);
    // iterate_range excludes its end, giving 0 to 4: 0, 1 and 2 fill the ring, then 3 overwrites
    // index 0 and 4 index 1, so 2 stays at index 2.
    ring->set_all(0, iterate_range(0, 5, 1));
    EXPECT_EQ(items_of(*ring->once()), (std::vector<int>{3, 4, 2}));
    // Values 1 to 5 go the same way: 4 and 5 overwrite indexes 0 and 1, and 3 stays at index 2.
    EXPECT_EQ(items_of(*iterate_range(1, 6, 1)->to_ring_buffer(3)->once()), (std::vector<int>{4, 5, 3}));
    // Only two elements are written, so the third slot keeps its default 0.
    EXPECT_EQ(items_of(*iterate_range(1, 3, 1)->to_ring_buffer(3)->once()), (std::vector<int>{1, 2, 0}));
}

TEST(Buffers, RingOfLengthZeroHasNothingToGive)
{
    auto source = counting<int>({1, 2});
    auto ring = source->to_ring_buffer(0);
    // A ring of length zero does not even open a tracker on its source.
    EXPECT_EQ(source->trackers, 0);
    EXPECT_EQ(ring->get_length(), 0u);
    EXPECT_EQ(ring->count(), 0u);
    EXPECT_FALSE(ring->get_tracker()->has_next());
    EXPECT_TRUE(items_of(*ring->once()).empty());
    EXPECT_EQ(ring->first_index_of([](int) { return true; }), std::nullopt);
}

TEST(ElementStorage, MovesRunsAndEmptiesWhatTheyLeave)
{
    using Strings = std::vector<std::string>;
    struct Case {
        uint32_t source, destination, count;
        Strings result;
    };
    // Each case moves count elements from source to destination and empties the slots the run
    // leaves that it does not cover. Moving a, b, c from 0 to 1 empties only slot 0 and overwrites
    // d; moving a, b from 0 to 3 empties 0 and 1. A count of zero or equal positions changes
    // nothing.
    const Case cases[] = {
        {0, 1, 3, {"", "a", "b", "c", "e"}},
        {1, 0, 3, {"b", "c", "d", "", "e"}},
        {0, 3, 2, {"", "", "c", "a", "b"}},
        {0, 1, 0, {"a", "b", "c", "d", "e"}},
        {2, 2, 3, {"a", "b", "c", "d", "e"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.source << " -> " << c.destination << " x" << c.count);
        Strings array{"a", "b", "c", "d", "e"};
        safely_move_items_in_array<std::string>(array, c.source, c.destination, c.count);
        EXPECT_EQ(array, c.result);
    }
}

TEST(ElementStorage, ReadsCopiesAndWritesOntoItsOwnSlot)
{
    std::vector<std::shared_ptr<int>> array{std::make_shared<int>(-1), nullptr};
    auto copy = safely_read_array<std::shared_ptr<int>>(array, 0);
    // Reading returns a copy, so the shared pointer now has two owners.
    EXPECT_EQ(copy.use_count(), 2);
    // Assigning a slot its own value must keep the pointee alive and unchanged.
    safely_assign_to_array<std::shared_ptr<int>>(array, 0, array[0]);
    EXPECT_EQ(*array[0], -1);
    safely_assign_to_array<std::shared_ptr<int>>(array, 1, copy);
    // Assigning the copy to slot 1 adds a third owner in place of that slot's null.
    EXPECT_EQ(copy.use_count(), 3);

    std::vector<unsigned> numbers{0};
    // The helpers work for plain values too, with the largest unsigned value kept intact.
    safely_assign_to_array<unsigned>(numbers, 0, 4294967295u);
    EXPECT_EQ(safely_read_array<unsigned>(numbers, 0), 4294967295u);
}

TEST(Buffers, ImmutableBufferWithoutASourceLogsAndIsEmpty)
{
    QuorvaleTests::LogCapture log;
    // A null source is reported through the log and gives an empty buffer rather than a crash.
    auto buffer = std::make_shared<ImmutableBuffer<int>>(std::shared_ptr<Enumerable<int>>());
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Quorvale::DataStructures::ImmutableBuffer::ImmutableBuffer: assertion 'items != NULL' failed",
                         }));
    EXPECT_EQ(buffer->get_length(), 0u);
    EXPECT_EQ(buffer->count(), 0u);
    expect_bounds_error([&] { buffer->get(0); }, "Tried to access index 0 on a buffer of length 0");
}
