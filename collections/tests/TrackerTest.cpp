/*
 * Checks how trackers step through a sequence. The lambda tracker keeps its current element, and
 * the advance tracker reads exactly one element ahead of what it returns. Storage-backed trackers
 * hand over the rest of their elements at once only when the storage is not written in place. The
 * asserting tracker ends the process when a delegate throws.
 */
#include <gtest/gtest.h>

#include <Quorvale/Quorvale.hpp>

#include <memory>
#include <string>
#include <vector>

using namespace Quorvale;

TEST(Tracker, NextAndGetKeepTheCurrentElement)
{
    std::vector<int> items{1, 2};
    size_t index = 0;
    // The first lambda reports whether more items remain, and the second returns the next one.
    LambdaTracker<int> tracker([&] { return index < items.size(); }, [&] { return items[index++]; });
    // Before the first next there is no current element.
    EXPECT_EQ(tracker.get(), std::nullopt);
    ASSERT_TRUE(tracker.next());
    EXPECT_EQ(tracker.get(), 1);
    ASSERT_TRUE(tracker.next());
    EXPECT_FALSE(tracker.next());
    // A failed next keeps the last element as current.
    EXPECT_EQ(tracker.get(), 2);
}

TEST(Tracker, AdvanceTrackerReadsExactlyOneElementAhead)
{
    std::vector<std::string> items{"a", "b", "c"};
    size_t calls = 0;
    auto tracker = make_advance_tracker([&]() -> std::optional<std::string> {
        ++calls;
        return calls <= items.size() ? std::optional(items[calls - 1]) : std::nullopt;
    });
    // Creating it already read the first element.
    EXPECT_EQ(calls, 1u);
    ASSERT_TRUE(tracker->has_next());
    EXPECT_EQ(calls, 1u);
    EXPECT_EQ(tracker->get_next(), "a");
    // Taking element n read element n + 1.
    EXPECT_EQ(calls, 2u);
    EXPECT_EQ(tracker->get_next(), "b");
    EXPECT_EQ(tracker->get_next(), "c");
    EXPECT_FALSE(tracker->has_next());
    // The fourth call is the one that returned nullopt, made while taking "c", so has_next then
    // needs no further call.
    EXPECT_EQ(calls, 4u);
}

TEST(Tracker, AdvanceTrackerOverNothingCallsItsDelegateOnce)
{
    int calls = 0;
    AdvanceTracker<int> tracker([&]() -> std::optional<int> {
        ++calls;
        return std::nullopt;
    });
    EXPECT_FALSE(tracker.has_next());
    EXPECT_FALSE(tracker.next());
    // Only the construction-time call happens; has_next and next answer from the stored end.
    EXPECT_EQ(calls, 1);
}

TEST(Tracker, OnlyUnchangingStorageIsTakenAtOnce)
{
    using Texts = std::vector<std::string>;
    struct Case {
        const char* name;
        std::shared_ptr<Enumerable<std::string>> sequence;
        Texts stored_after_the_first;
    };
    const Case cases[] = {
        {"array wrapper", wrap_array(Texts{"a", "b", "c"}), {"b", "c"}},
        {"immutable buffer", wrap_array(Texts{"a", "b", "c"})->to_immutable_buffer(), {"b", "c"}},
        {"sealed array wrapper", wrap_array(Texts{"a", "b", "c"})->seal(), {"b", "c"}},
        // Written in place, so each position is read when it is reached.
        {"buffer", wrap_array(Texts{"a", "b", "c"})->to_buffer(), {}},
        {"vector", wrap_array(Texts{"a", "b", "c"})->to_vector(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tracker = c.sequence->get_tracker();
        ASSERT_TRUE(tracker->has_next());
        EXPECT_EQ(tracker->get_next(), "a");
        // Takes whatever the tracker can give at once after reading the first element.
        auto stored = tracker->take_stored();
        EXPECT_EQ(Texts(stored.begin(), stored.end()), c.stored_after_the_first);
        // After a bulk hand-over the tracker reports no more elements; without one, it keeps
        // reading in place.
        EXPECT_EQ(tracker->has_next(), c.stored_after_the_first.empty());

        // The loop variable of range-for is a copy of its own.
        for (auto& item : *c.sequence)
            item += "!";
        EXPECT_EQ(c.sequence->to_array(), (Texts{"a", "b", "c"}));
    }
}

TEST(TrackerDeathTest, AssertingLambdaTrackerEndsTheProcessOnAFailure)
{
    auto has_next_fails = [] {
        AssertingLambdaTracker<int> tracker([]() -> bool { throw IndexError(IndexError::Code::KEY_NOT_FOUND, "gone"); },
                                            [] { return 0; });
        tracker.has_next();
    };
    // The process must die, and its output must show the location, the error message, the error
    // domain and the code.
    EXPECT_DEATH(has_next_fails(), "Tracker:83: .*gone \\(quorvale-index-error-quark, 2\\)");

    auto get_next_fails = [] {
        AssertingLambdaTracker<int> tracker([] { return true; },
                                            []() -> int { throw SequenceError(SequenceError::Code::NO_ELEMENTS, "none"); });
        tracker.get_next();
    };
    EXPECT_DEATH(get_next_fails(), "Tracker:92: .*none \\(quorvale-sequence-error-quark, 0\\)");
}
