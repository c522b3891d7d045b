/*
 * Tests first, last, single, element_at and their default forms against a counting source whose
 * reads field records how many elements were read. A table pairs each call with its expected
 * result and read count, so one loop checks both the value and that reading stops as early as the
 * operator allows. A second test checks the SequenceError code and message for each failing case.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "ErrorExpectations.hpp"

using namespace Quorvale;
using QuorvaleTests::counting;

namespace {

// Narrows the shared error expectation to SequenceError, so each check gives only the code and
// message.
template <class F> void expect_sequence_error(F&& action, SequenceError::Code code, const std::string& message)
{
    QuorvaleTests::expect_error<SequenceError>(std::forward<F>(action), code, message);
}

const std::string no_elements = "The sequence contains no elements";
const std::string more_than_one = "The sequence contains more than one element";

} // namespace

TEST(ElementAccess, GivesTheElementReadingOnlyAsFarAsNeeded)
{
    auto odd = [](const int& x) { return x % 2 == 1; };
    struct Case {
        const char* name;
        std::vector<int> items;
        std::function<int(Enumerable<int>&)> run;
        int result;
        int reads;
    };
    // Read counts show where each call stops: first reads 1, first matching reads 4 then 5 for 2,
    // last and single matching read all 3, element_at(2) reads indices 0 to 2, and a defaulted int
    // result is 0.
    const std::vector<Case> cases = {
        {"first", {4, 5, 6}, [](auto& s) { return s.first(); }, 4, 1},
        {"first matching", {4, 5, 7}, [&](auto& s) { return s.first(odd); }, 5, 2},
        {"first or default when none matches", {4, 6}, [&](auto& s) { return s.first_or_default(odd); }, 0, 2},
        {"last reads everything", {4, 5, 6}, [](auto& s) { return s.last(); }, 6, 3},
        {"last of one", {9}, [](auto& s) { return s.last(); }, 9, 1},
        {"last matching", {5, 7, 8}, [&](auto& s) { return s.last(odd); }, 7, 3},
        {"last or default of empty", {}, [](auto& s) { return s.last_or_default(); }, 0, 0},
        {"single", {3}, [](auto& s) { return s.single(); }, 3, 1},
        {"single matching", {2, 3, 4}, [&](auto& s) { return s.single(odd); }, 3, 3},
        {"single or default of empty", {}, [](auto& s) { return s.single_or_default(); }, 0, 0},
        {"element at 2", {7, 8, 9, 10}, [](auto& s) { return s.element_at(2); }, 9, 3},
        {"element at or default past the end", {7}, [](auto& s) { return s.element_at_or_default(3); }, 0, 1},
    };
    // SCOPED_TRACE names the failing case, and each case builds a fresh source so read counts
    // never carry over between cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = counting<int>(c.items);
        EXPECT_EQ(c.run(*source), c.result);
        EXPECT_EQ(source->reads, c.reads);
    }
}

TEST(ElementAccess, FailsWithTheSequenceErrors)
{
    auto none = [](const int&) { return false; };
    expect_sequence_error([] { counting<int>({})->first(); }, SequenceError::Code::NO_ELEMENTS, no_elements);
    expect_sequence_error([&] { counting<int>({1, 2})->first(none); }, SequenceError::Code::NO_ELEMENTS, no_elements);
    expect_sequence_error([] { counting<int>({})->last(); }, SequenceError::Code::NO_ELEMENTS, no_elements);
    expect_sequence_error([] { counting<int>({})->single(); }, SequenceError::Code::NO_ELEMENTS, no_elements);
    // The message counts from one: index 0 needs at least 1 element, and index 4 needs at least 5.
    expect_sequence_error([] { counting<int>({})->element_at(0); }, SequenceError::Code::TOO_FEW_ELEMENTS,
                          "The sequence contains less than 1 element(s)");
    expect_sequence_error([] { counting<int>({1, 2})->element_at(4); }, SequenceError::Code::TOO_FEW_ELEMENTS,
                          "The sequence contains less than 5 element(s)");

    // Two elements are enough to fail: the second is looked at, never read, and the third
    // is not reached.
    auto two = counting<int>({1, 2, 3});
    expect_sequence_error([&] { two->single(); }, SequenceError::Code::MULTIPLE_ELEMENTS, more_than_one);
    EXPECT_EQ(two->reads, 1);
    auto matching = counting<int>({1, 2, 3, 4});
    expect_sequence_error([&] { matching->single_or_default([](const int& x) { return x > 1; }); },
                          SequenceError::Code::MULTIPLE_ELEMENTS, more_than_one);
    // With x > 1, element 1 fails and 2 matches, then 3 matches again and fails the call, so only
    // 3 of the 4 elements are read.
    EXPECT_EQ(matching->reads, 3);
}
