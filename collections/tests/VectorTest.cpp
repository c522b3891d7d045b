/*
 * Tests for the Vector collection: index errors and their messages, edits by position and by
 * predicate, queries answered from the end or by count, one held copy per stored element,
 * appending from itself or another source, traversals that run while the vector is written, and
 * concurrent readers with one writer. Each test builds its vector through vector_of and compares
 * to_array, a traversal or a count against expected std::vector values. The traversal test pairs
 * each of seven writes with each of six reading routes and expects the same sequence from every
 * route.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <numeric>
#include <string>
#include <thread>

#include "CountingSource.hpp"
#include "ErrorExpectations.hpp"

using namespace Quorvale;
using DataStructures::Vector;
using QuorvaleTests::expect_error;

namespace {

// Builds a shared Vector by calling add once per item in order, so each test's starting content
// comes from add alone.
template <class T> std::shared_ptr<Vector<T>> vector_of(std::vector<T> items)
{
    auto vector = std::make_shared<Vector<T>>();
    for (const auto& item : items)
        vector->add(item);
    return vector;
}

using Strings = std::vector<std::string>;

} // namespace

TEST(Vector, IndexErrorsNameTheIndexAndTheCount)
{
    auto vector = vector_of<std::string>({"a", "b", "c"});
    const auto upper = IndexError::Code::INDEX_EXCEEDS_UPPER_BOUNDS;
    expect_error<IndexError>([&] { vector->get(3); }, upper, "Tried to access index 3 on a vector with 3 item(s)");
    expect_error<IndexError>([&] { vector->set(3, "x"); }, upper, "Tried to set index 3 on a vector with 3 item(s)");
    // The expected text for remove_at reads "set" exactly as written here; the check compares it
    // verbatim.
    expect_error<IndexError>([&] { vector->remove_at(3); }, upper, "Tried to set index 3 on a vector with 3 item(s)");
    // Insertion accepts an index up to the count, so with 3 items index 3 appends and 4 is the
    // first rejected index.
    expect_error<IndexError>([&] { vector->insert_at(4, "x"); }, upper,
                             "Insertion is only allowed at indexes that are less than or equal to the count of the "
                             "vector. Tried to insert at index 4, vector has count of 3");
    // The four failed calls must leave the content as it was.
    EXPECT_EQ(vector->to_array(), (Strings{"a", "b", "c"}));

    EXPECT_EQ(vector->try_get(3), std::nullopt);
    // Out of range, get_or_default gives a default-constructed string, so the expected value is
    // "".
    EXPECT_EQ(vector->get_or_default(3), "");
    EXPECT_EQ(vector->try_get(2), "c");
}

TEST(Vector, InsertsRemovesAndReplacesByPosition)
{
    struct Case {
        const char* name;
        Strings start;
        std::function<void(Vector<std::string>&)> change;
        Strings result;
    };
    const auto is_a = [](const std::string& s) { return s == "a"; };
    // Each case starts from `start`, applies `change` and expects `result`; "remove first where"
    // on {"b","a","a"} removes only the first "a", and "clear, then add" runs both calls through
    // the comma operator.
    const std::vector<Case> cases = {
        {"insert at the front", {"a", "b"}, [](auto& v) { v.insert_at(0, "x"); }, {"x", "a", "b"}},
        {"insert at the count appends", {"a", "b"}, [](auto& v) { v.insert_at(2, "x"); }, {"a", "b", "x"}},
        {"remove in the middle", {"a", "b", "c"}, [](auto& v) { v.remove_at(1); }, {"a", "c"}},
        {"set replaces", {"a", "b"}, [](auto& v) { v.set(1, "y"); }, {"a", "y"}},
        {"remove all where", {"a", "a", "b", "a"}, [&](auto& v) { v.remove_all_where(is_a); }, {"b"}},
        {"remove first where", {"b", "a", "a"}, [&](auto& v) { v.remove_first_where(is_a); }, {"b", "a"}},
        {"remove first where nothing matches", {"b", "c"}, [&](auto& v) { v.remove_first_where(is_a); }, {"b", "c"}},
        {"remove by content", {"b", "a"}, [](auto& v) { v.remove(std::string(1, 'a')); }, {"b"}},
        {"clear, then add", {"a", "b"}, [](auto& v) { v.clear(), v.add("z"); }, {"z"}},
    };
    for (const auto& c : cases) {
        // Labels any failure below with the case's name.
        SCOPED_TRACE(c.name);
        auto vector = vector_of(c.start);
        c.change(*vector);
        EXPECT_EQ(vector->to_array(), c.result);
        // The length, to_array and the range-for walk must all agree on the same result.
        EXPECT_EQ(vector->get_length(), c.result.size());
        Strings traversed;
        for (const auto& item : *vector)
            traversed.push_back(item);
        EXPECT_EQ(traversed, c.result);
    }
}

TEST(Vector, LastAndCountAnswerWithoutTraversing)
{
    auto empty = std::make_shared<Vector<int>>();
    // last() on an empty vector throws, while last_or_default() gives 0 for int.
    expect_error<SequenceError>([&] { empty->last(); }, SequenceError::Code::NO_ELEMENTS,
                                "The sequence contains no elements");
    EXPECT_EQ(empty->last_or_default(), 0);

    auto vector = vector_of<int>({3, 8, 5});
    EXPECT_EQ(vector->last(), 5);
    // Of 3, 8 and 5, only 5 lies between 4 and 6, so the last match is 5.
    EXPECT_EQ(vector->last([](int x) { return x > 4 && x < 6; }), 5);
    EXPECT_EQ(vector->last_or_default([](int x) { return x > 9; }), 0);
    EXPECT_EQ(vector->count(), 3u);
    EXPECT_EQ(vector->peek_count(), 3u);
    EXPECT_EQ(vector->count([](int x) { return x > 4; }), 2u);
    // 3 fails x > 4, so the first match is 8 at index 1.
    EXPECT_EQ(vector->first_index_of([](int x) { return x > 4; }), 1u);
    EXPECT_EQ(vector->index_of(7), std::nullopt);
}

TEST(Vector, OwnsOneCopyOfEachElement)
{
    auto element = std::make_shared<int>(1);
    {
        auto vector = std::make_shared<Vector<std::shared_ptr<int>>>();
        vector->add(element);
        vector->insert_at(0, element);
        vector->set(1, element);
        // The test's own pointer plus two stored copies: set(1, element) replaces the copy at
        // index 1, so the count stays at 3.
        EXPECT_EQ(element.use_count(), 3);
        vector->remove_at(0);
        EXPECT_EQ(element.use_count(), 2);
        vector->add(element);
        vector->clear();
        // clear releases both stored copies, leaving only the test's own.
        EXPECT_EQ(element.use_count(), 1);
        vector->add(element);
    }
    // Destroying the vector at the end of the scope releases the copy added at the end of it.
    EXPECT_EQ(element.use_count(), 1);
}

TEST(Vector, AddAllOfItselfAppendsWhatItHeld)
{
    auto vector = vector_of<int>({1, 2});
    // Only the two items held when the call began are appended, so the result is {1, 2, 1, 2}, not
    // an endless append.
    vector->add_all(vector);
    EXPECT_EQ(vector->to_array(), (std::vector<int>{1, 2, 1, 2}));

    auto source = QuorvaleTests::counting<int>({7, 8});
    vector->add_all(source);
    EXPECT_EQ(vector->last(), 8);
    // After one add_all, the counting source's trackers counter is expected to be 1.
    EXPECT_EQ(source->trackers, 1);
}

TEST(Vector, ATraversalSeesEveryWriteMadeOnTheWay)
{
    using Ints = std::vector<int>;
    using Vectors = std::shared_ptr<Vector<int>>;
    // Each write happens when the traversal has taken the element 10, by which time it
    // has read several positions ahead.
    struct Write {
        const char* name;
        std::function<void(Vector<int>&)> write;
        Ints seen;
    };
    // Traversal goes by position: a set at 3 lands behind position 10 and is not seen; removing
    // index 0 shifts 12 into position 11, so 11 is skipped; after clear, nothing follows 10.
    const Write writes[] = {
        {"set ahead", [](auto& v) { v.set(12, 99); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 99, 13, 14, 15}},
        {"set behind", [](auto& v) { v.set(3, 99); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"add", [](auto& v) { v.add(16); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"remove_at ahead", [](auto& v) { v.remove_at(11); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15}},
        {"remove_at behind", [](auto& v) { v.remove_at(0); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15}},
        {"insert_at ahead", [](auto& v) { v.insert_at(11, 77); },
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 77, 11, 12, 13, 14, 15}},
        {"clear", [](auto& v) { v.clear(); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    using Traverse = std::function<Ints(Vectors, const std::function<void(int)>&)>;
    struct Traversal {
        const char* name;
        Traverse traverse;
    };
    const Traversal traversals[] = {
        {"range-for",
         [](Vectors v, const auto& on) {
             Ints seen;
             for (int x : *v)
                 seen.push_back(x), on(x);
             return seen;
         }},
        {"tracker",
         [](Vectors v, const auto& on) {
             Ints seen;
             auto tracker = v->get_tracker();
             while (tracker->has_next())
                 seen.push_back(tracker->get_next()), on(seen.back());
             return seen;
         }},
        {"iterate",
         [](Vectors v, const auto& on) {
             Ints seen;
             v->iterate([&](const int& x) { seen.push_back(x), on(x); });
             return seen;
         }},
        {"through select",
         [](Vectors v, const auto& on) {
             Ints seen;
             v->select([](const int& x) { return x; })->iterate([&](const int& x) { seen.push_back(x), on(x); });
             return seen;
         }},
        {"iterate_if",
         [](Vectors v, const auto& on) {
             Ints seen;
             v->iterate_if([&](const int& x) { return seen.push_back(x), on(x), true; });
             return seen;
         }},
        {"any through seal",
         [](Vectors v, const auto& on) {
             Ints seen;
             v->seal()->any([&](const int& x) { return seen.push_back(x), on(x), false; });
             return seen;
         }},
    };
    // Fills 0 to 15, so each value equals its position.
    Ints sixteen(16);
    std::iota(sixteen.begin(), sixteen.end(), 0);
    for (const auto& write : writes) {
        for (const auto& traversal : traversals) {
            SCOPED_TRACE(std::string(write.name) + " during " + traversal.name);
            auto vector = vector_of<int>(sixteen);
            // The write fires once, when the traversal reaches the value 10 at position 10.
            auto seen = traversal.traverse(vector, [&](int x) {
                if (x == 10)
                    write.write(*vector);
            });
            EXPECT_EQ(seen, write.seen);
        }
    }
}

TEST(Vector, ReadersAndWritersOnSeveralThreads)
{
    auto vector = vector_of<std::string>({"seed"});
    std::atomic<bool> done{false};
    std::thread writer([&] {
        // Each round adds one item and inserts "front" at 0; every third round removes that front
        // again, and every fiftieth strips all fronts.
        for (int round = 0; round < 300; ++round) {
            vector->add("item " + std::to_string(round));
            vector->insert_at(0, "front");
            if (round % 3 == 0)
                vector->remove_at(0);
            if (round % 50 == 49)
                vector->remove_all_where([](const std::string& s) { return s == "front"; });
        }
        done = true;
    });
    auto reader = [&] {
        // Bounded even if the writer were starved.
        for (int pass = 0; pass < 5000 && !done; ++pass) {
            for (const auto& item : *vector)
                EXPECT_FALSE(item.empty());
            // Index 0 always holds a non-empty string, because the seed and the items are never
            // removed.
            EXPECT_FALSE(vector->get_or_default(0).empty());
            // At most 300 items, 300 fronts and the seed, so 601 entries.
            EXPECT_LE(vector->to_array().size(), 2u * 300 + 1);
        }
    };
    std::thread reader1(reader), reader2(reader);
    writer.join();
    reader1.join();
    reader2.join();
    // Removals take only index 0 right after a front was inserted there, or strings equal to
    // "front", so all 300 added items remain.
    EXPECT_EQ(vector->count([](const std::string& s) { return s.starts_with("item "); }), 300u);
}
