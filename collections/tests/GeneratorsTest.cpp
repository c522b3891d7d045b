/*
 * Tests the sequence generators: stepped integer ranges, the empty sequence, sequences driven by a
 * function, deferred sequences rebuilt on each traversal, and directory listings. The tests check
 * which counts are known up front, the categories reported in the info, and what a second
 * traversal sees. Function and directory sequences are used up once read, while ranges and
 * deferred sequences can be read again. items_of reads a whole sequence into a vector, and first_n
 * takes only the first few items, which lets an endless range be checked.
 */
#include <gtest/gtest.h>

#include <glib.h>
#include <glib/gstdio.h>

#include <algorithm>
#include <climits>
#include <fstream>

#include <Quorvale/Quorvale.hpp>

#include "LogCapture.hpp"
#include "Reading.hpp"

using namespace Quorvale;
using Generators::GeneratorResult;

using QuorvaleTests::items_of;
using QuorvaleTests::first_n;

TEST(Range, YieldsTowardsItsStopInStrides)
{
    struct Case {
        int32_t start, stop, stride;
        std::vector<int> items;
    };
    // Each case gives start, stop and stride with the expected items. Stop is exclusive, a stride
    // pointing away from stop gives nothing, and start equal to stop gives nothing.
    const std::vector<Case> cases = {
        {0, 10, 3, {0, 3, 6, 9}},
        {10, 0, -3, {10, 7, 4, 1}},
        {0, 10, -1, {}},
        {5, 5, 1, {}},
        {4, -1, -1, {4, 3, 2, 1, 0}},
        {0, 0, 0, {}},
        {-3, 3, 2, {-3, -1, 1}},
        // Steps past the int32 limits end instead of wrapping around.
        {INT_MAX - 7, INT_MAX, 5, {INT_MAX - 7, INT_MAX - 2}},
        {INT_MIN + 4, INT_MIN, -3, {INT_MIN + 4, INT_MIN + 1}},
        {INT_MAX - 1, INT_MIN, INT_MIN, {INT_MAX - 1, -2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ", " << c.stop << ", " << c.stride);
        auto range = iterate_range(c.start, c.stop, c.stride);
        // For every case the count is known without traversing, and it equals the number of items.
        EXPECT_EQ(range->peek_count(), c.items.size());
        EXPECT_EQ(items_of(*range), c.items);
        // A second traversal sees the same values.
        EXPECT_EQ(items_of(*range), c.items);
    }
    // From INT_MIN up to but not including INT_MAX there are 2^32 - 1 = 4294967295 values, more
    // than int32 can hold.
    EXPECT_EQ(iterate_range(INT_MIN, INT_MAX, 1)->peek_count(), 4294967295u);
    EXPECT_EQ(iterate_range(0, 5, 1)->get_info()->get_category(), EnumerableCategory::COMPUTED);
}

TEST(Range, ZeroStrideFromAboveNeverEnds)
{
    // Starting at 1 with stride 0 never reaches 0, so the count is unknown and the range repeats 1
    // forever.
    auto range = iterate_range(1, 0, 0);
    EXPECT_EQ(range->peek_count(), std::nullopt);
    EXPECT_EQ(first_n(*range, 4), (std::vector<int>{1, 1, 1, 1}));
    auto taken = range->take(3);
    // take(3) bounds the endless range, and a second to_array gives the same three items.
    EXPECT_EQ(taken->to_array(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(taken->to_array(), (std::vector<int>{1, 1, 1}));
}

TEST(Empty, YieldsNothingAndIsInMemory)
{
    auto empty = iterate_nothing<std::string>();
    EXPECT_TRUE(items_of(*empty).empty());
    EXPECT_EQ(empty->peek_count(), 0u);
    EXPECT_EQ(empty->count(), 0u);
    EXPECT_EQ(empty->get_info()->get_category(), EnumerableCategory::IN_MEMORY);
    EXPECT_EQ(empty->get_type(), Generators::Empty<std::string>::static_type());
}

TEST(Function, PassesOverSkipsAndEndsForGood)
{
    int calls = 0;
    // The calls in turn give an item "a", a plain skip, a skip for a missing value, the value "b",
    // and then the end, so five calls yield "a" and "b".
    auto function = iterate_on<std::string>([&] {
        switch (calls++) {
        case 0: return GeneratorResult<std::string>::item("a");
        case 1: return GeneratorResult<std::string>::skip();
        case 2: return GeneratorResult<std::string>::skip_if_null(std::nullopt);
        case 3: return GeneratorResult<std::string>::skip_if_null("b");
        default: return GeneratorResult<std::string>::end();
        }
    });
    EXPECT_EQ(function->peek_count(), std::nullopt);
    EXPECT_EQ(items_of(*function), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(items_of(*function).empty());
    // After the end the function is not called again, so a second traversal is empty and calls
    // stays at 5.
    EXPECT_EQ(calls, 5);

    int n = 0;
    auto ended = iterate_on<std::shared_ptr<int>>([&] {
        ++n;
        // n = 1 and 2 give values, and the null at n = 3 ends the sequence, so the count is 2.
        return GeneratorResult<std::shared_ptr<int>>::end_if_null(n < 3 ? std::make_shared<int>(n) : nullptr);
    });
    EXPECT_EQ(ended->count(), 2u);
}

TEST(Function, TrackersShareOneStream)
{
    int next = 0;
    auto function = iterate_on<int>([&] { return GeneratorResult<int>::end_if_null(next < 5 ? std::optional(next++) : std::nullopt); });
    auto first = function->get_tracker();
    auto second = function->get_tracker();
    // The two trackers draw from one stream in call order: first gets 0, second gets 1, and first
    // then gets 2.
    ASSERT_TRUE(first->next());
    ASSERT_TRUE(second->next());
    ASSERT_TRUE(first->next());
    EXPECT_EQ(first->get(), 2);
    EXPECT_EQ(second->get(), 1);

    // A value fetched ahead by a tracker that is dropped goes to the next consumer.
    auto dropped = function->get_tracker();
    // has_next makes the dropped tracker fetch 3 ahead.
    ASSERT_TRUE(dropped->has_next());
    dropped.reset();
    EXPECT_EQ(items_of(*function), (std::vector<int>{3, 4}));
}

TEST(Deferred, RebuildsItsSourceForEveryTraversal)
{
    int calls = 0;
    // Each traversal calls the factory again, and the call number decides the range, so the
    // results are 0..1, then 0..2, then 0..3.
    auto deferred = iterate_deferred<int>([&] {
        ++calls;
        return iterate_range(0, calls, 1);
    });
    // Creating the sequence does not call the factory.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(deferred->peek_count(), std::nullopt);
    EXPECT_EQ(items_of(*deferred), (std::vector<int>{0}));
    EXPECT_EQ(items_of(*deferred), (std::vector<int>{0, 1}));
    EXPECT_EQ(deferred->count(), 3u);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(deferred->get_info()->get_category(), EnumerableCategory::COMPUTED);

    QuorvaleTests::LogCapture log;
    // A factory that returns null makes the traversal log one assertion and read as empty.
    auto missing = iterate_deferred<int>([] { return std::shared_ptr<Enumerable<int>>(); });
    EXPECT_TRUE(items_of(*missing).empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Quorvale::Generators::Deferred::get_tracker: assertion 'source != NULL' failed");
}

class DirectoryTest : public testing::Test {
protected:
    void SetUp() override
    {
        // g_dir_make_tmp creates a new, uniquely named temporary directory. Each file is named
        // one, two or three and holds its own name.
        path_ = g_dir_make_tmp("quorvale-XXXXXX", nullptr);
        ASSERT_NE(path_, nullptr);
        for (const char* name : {"one", "two", "three"})
            std::ofstream(std::string(path_) + "/" + name) << name;
    }
    void TearDown() override
    {
        // The files are removed first because g_rmdir only removes an empty directory. g_free
        // releases the path string that g_dir_make_tmp allocated.
        for (const char* name : {"one", "two", "three"})
            g_remove((std::string(path_) + "/" + name).c_str());
        g_rmdir(path_);
        g_free(path_);
    }
    gchar* path_ = nullptr;
};

TEST_F(DirectoryTest, ListsEntryNamesOnceThroughOneHandle)
{
    auto directory = iterate_directory(path_);
    EXPECT_EQ(directory->peek_count(), std::nullopt);
    EXPECT_EQ(directory->get_info()->get_category(), EnumerableCategory::EXTERNAL);
    auto names = items_of(*directory);
    // Names are sorted because the listing order is not fixed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"one", "three", "two"}));
    // The listing reads through one handle, so a second traversal finds nothing left.
    EXPECT_TRUE(items_of(*directory).empty());

    // Creating a tracker reads one name ahead, which a dropped tracker loses.
    auto again = iterate_directory(path_);
    again->get_tracker();
    // The tracker thrown away here had already read one name, so count sees only the remaining two
    // of three.
    EXPECT_EQ(again->count(), 2u);
}

TEST_F(DirectoryTest, MissingDirectoryThrowsGLibsError)
{
    try {
        // Opening fails at creation, before any traversal. The error keeps GLib's file error
        // domain and NOENT code, and its message names the missing path.
        iterate_directory(std::string(path_) + "/absent");
        FAIL() << "opened a missing directory";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "g-file-error-quark");
        EXPECT_EQ(error.code(), G_FILE_ERROR_NOENT);
        EXPECT_NE(error.message().find("absent"), std::string::npos) << error.message();
    }
}
