/*
 * Tests for the record types: Pair and its set flags, KeyValuePair and KeyCountPair, plain
 * aggregates, and Attempt, which keeps either a result or the error a call threw. The tests check
 * that stored values are copies and that an Attempt's failure survives copying and repeated
 * unwrapping.
 */
#include <gtest/gtest.h>

#include <Quorvale/Quorvale.hpp>

#include <exception>

#include "LogCapture.hpp"

using namespace Quorvale;

TEST(Records, PairKeepsWhichValuesAreSet)
{
    // The first value is left unset with nullopt, so value1_is_set is false while value2 reads
    // back as 7.
    auto pair = std::make_shared<Pair<std::string, int>>(std::nullopt, 7);
    EXPECT_FALSE(pair->value1_is_set());
    EXPECT_EQ(pair->value1(), std::nullopt);
    EXPECT_TRUE(pair->value2_is_set());
    EXPECT_EQ(pair->value2(), 7);
    EXPECT_EQ(pair->get_type().name(), "QuorvalePair");
}

TEST(Records, KeyValueAndKeyCountPairsHoldCopies)
{
    std::string key = "k";
    auto entry = std::make_shared<KeyValuePair<std::string, double>>(key, 2.5);
    // Changing the caller's string after construction leaves the entry's key as "k", so the key is
    // stored as a copy.
    key = "changed";
    EXPECT_EQ(entry->get_key(), "k");
    EXPECT_EQ(entry->get_value(), 2.5);
    EXPECT_EQ(entry->get_key_type().name(), "gchararray");
    EXPECT_EQ(entry->get_value_type().name(), "gdouble");

    KeyCountPair<int> counted(3, 9);
    EXPECT_EQ(counted.get_key(), 3);
    EXPECT_EQ(counted.get_count(), 9u);
}

TEST(Records, AttemptKeepsTheResultOrTheFailure)
{
    // The callable's return value is kept as a success, and no error record exists.
    Attempt<int> good([] { return 4; });
    EXPECT_TRUE(good.success());
    EXPECT_EQ(good.unwrap(), 4);
    EXPECT_EQ(good.error_record(), nullptr);

    // The thrown IndexError is captured instead of escaping the constructor, and its message stays
    // readable.
    Attempt<int> bad([]() -> int { throw IndexError(IndexError::Code::KEY_NOT_FOUND, "missing"); });
    EXPECT_FALSE(bad.success());
    ASSERT_NE(bad.error_record(), nullptr);
    EXPECT_EQ(bad.error_record()->message(), "missing");

    // Unwrapping a failure throws it again, as often as asked; copies keep the failure.
    Attempt<int> copy = bad;
    for (int i = 0; i < 2; ++i) {
        try {
            copy.unwrap();
            ADD_FAILURE() << "unwrap of a failed attempt returned";
        } catch (const IndexError& error) {
            EXPECT_EQ(error.error_code(), IndexError::Code::KEY_NOT_FOUND);
            EXPECT_EQ(error.message(), "missing");
        }
    }
    EXPECT_TRUE(Attempt<int>::successful(1).success());
    EXPECT_FALSE(Attempt<int>::unsuccessful(SequenceError(SequenceError::Code::NO_ELEMENTS, "x")).success());
}

// Both aggregates copy by value, so changing the original leaves the copy as it was.
TEST(Records, PlainRecordsAreValues)
{
    PositionItemPair<std::string> position{2, "c"};
    auto copy = position;
    position.item = "changed";
    EXPECT_EQ(copy.position, 2);
    EXPECT_EQ(copy.item, "c");

    SelectionContext<int, std::string> selection{1, "one"};
    EXPECT_EQ(selection.origin, 1);
    EXPECT_EQ(selection.result, "one");
}

// unsuccessful with an empty exception_ptr logs a failed assertion but still gives a failed
// Attempt, and unwrapping it throws std::bad_exception.
TEST(Records, AnAttemptCannotFailWithoutAnError)
{
    QuorvaleTests::LogCapture log;
    auto attempt = Attempt<int>::unsuccessful(std::exception_ptr());
    EXPECT_FALSE(attempt.success());
    EXPECT_THROW(attempt.unwrap(), std::bad_exception);
    EXPECT_EQ(log.lines,
              std::vector<std::string>{"Quorvale::Attempt::unsuccessful: assertion 'error != NULL' failed"});
}
