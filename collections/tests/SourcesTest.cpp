/*
 * Checks the sources that turn plain values into sequences: a single value, argument lists and
 * array wrappers. Each test reads the sequence back in order and checks its count. It also checks
 * indexing, lookups and out-of-range errors, and whether a wrapper copies its input or follows it.
 */
#include <gtest/gtest.h>

#include <Quorvale/Quorvale.hpp>

#include "LogCapture.hpp"
#include "Reading.hpp"

using namespace Quorvale;

using QuorvaleTests::items_of;

TEST(Sources, IterateSingleGivesOneElementThatCannotBeWritten)
{
    auto single = iterate_single<std::string>("only");
    EXPECT_EQ(single->count(), 1u);
    EXPECT_EQ(items_of(*single), (std::vector<std::string>{"only"}));
    EXPECT_EQ(single->get_type().name(), "QuorvaleModifiersSealed");
    // A single-value source is sealed, so it cannot be cast to a buffer or to an addressable
    // sequence.
    EXPECT_EQ(std::dynamic_pointer_cast<DataStructures::Buffer<std::string>>(single), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<Addressable<std::string>>(single), nullptr);

    // A null shared pointer still counts as one element.
    auto nothing = iterate_single(std::shared_ptr<int>());
    EXPECT_EQ(items_of(*nothing), (std::vector<std::shared_ptr<int>>{nullptr}));
}

TEST(Sources, ArgumentListsKeepEveryItemInOrder)
{
    EXPECT_EQ(items_of(*iterate_these(std::string("a"), "b")), (std::vector<std::string>{"a", "b"}));
    // Zeros and empty items are items, not the end of the list.
    auto numbers = wrap_va_list(1, 0, 2);
    EXPECT_EQ(items_of(*numbers), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(numbers->get(2), 2);
    EXPECT_EQ(items_of(*wrap_va_list(std::string())), (std::vector<std::string>{""}));
    EXPECT_EQ(iterate_these(7)->peek_count(), 1u);
}

TEST(Wrappers, ArrayCopiesItsInput)
{
    std::vector<std::string> input{"a", "b", "c"};
    // The wrapper copies the vector, so changing or clearing the input afterwards has no effect on
    // it.
    auto wrapped = wrap_array(input);
    input[0] = "changed";
    input.clear();
    EXPECT_EQ(items_of(*wrapped), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(wrapped->get_length(), 3u);
    EXPECT_EQ(wrapped->get(2), "c");
    EXPECT_EQ(wrapped->try_get(3), std::nullopt);
    EXPECT_EQ(wrapped->index_of("b"), 1u);
    EXPECT_EQ(wrapped->first_index_of([](const std::string& s) { return s == "z"; }), std::nullopt);
    EXPECT_EQ(wrapped->get_info()->get_category(), EnumerableCategory::IN_MEMORY);
    try {
        wrapped->get(3);
        FAIL() << "read past the end";
    } catch (const IndexError& error) {
        EXPECT_EQ(error.error_code(), IndexError::Code::INDEX_EXCEEDS_UPPER_BOUNDS);
        // The message names the index, the kind of sequence and its length.
        EXPECT_EQ(error.message(), "Tried to access index 3 on a wrapped array with 3 item(s)");
    }

    const int numbers[] = {4, 5};
    EXPECT_EQ(items_of(*wrap_array<int>(numbers)), (std::vector<int>{4, 5}));
    auto empty = wrap_array(std::vector<int>{});
    EXPECT_EQ(empty->peek_count(), 0u);
    EXPECT_TRUE(items_of(*empty).empty());
}

TEST(Wrappers, GenericArrayFollowsItsSharedArray)
{
    auto shared = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    // This wrapper shares the vector, so an element pushed afterwards shows up in its length, its
    // count and when it is read.
    auto wrapped = wrap_generic_array(shared);
    shared->push_back(3);
    EXPECT_EQ(wrapped->get_length(), 3u);
    EXPECT_EQ(wrapped->count(), 3u);
    EXPECT_EQ(items_of(*wrapped), (std::vector<int>{1, 2, 3}));

    QuorvaleTests::LogCapture log;
    // A null array logs one failed assertion and returns null instead of a wrapper.
    EXPECT_EQ(wrap_generic_array(std::shared_ptr<std::vector<int>>()), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Quorvale::wrap_generic_array: assertion 'input != NULL' failed");
}
