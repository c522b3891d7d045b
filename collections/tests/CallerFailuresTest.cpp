/*
 * Checks that an exception thrown from a caller's select step reaches the caller with its type,
 * code and message intact, through caches, groupings, histograms and ring buffers. It also checks
 * that look-ahead operators keep what they had already read, so a consumer that catches the error
 * can go on reading. Two helpers build sources that throw IndexError on one element. A third
 * drives a single tracker past each failure, collecting the items read and counting the failures.
 * A death test checks that reading a cache tracker past its end still aborts the process instead
 * of throwing.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "ErrorExpectations.hpp"

#include <functional>
#include <string>
#include <vector>

using namespace Quorvale;
using QuorvaleTests::counting;
using QuorvaleTests::expect_error;

namespace {

using IntSequence = std::shared_ptr<Enumerable<int>>;
using Texts = std::shared_ptr<Enumerable<std::string>>;

// 1, 2, 3 through a step of the caller's that fails on 2.
IntSequence failing_on_two()
{
    // The throw sits inside the transform, so it fires only when element 2 is pulled through it.
    // Elements 1 and 3 pass through unchanged.
    return counting<int>({1, 2, 3})->select([](const int& x) {
        if (x == 2)
            throw IndexError(IndexError::Code::KEY_NOT_FOUND, "no element 2");
        return x;
    });
}

// "a" to "e" through a step of the caller's that fails on "c".
Texts letters_failing_on_c()
{
    // Only "c" throws, so every operator below has letters to read both before and after the
    // failure.
    return counting<std::string>({"a", "b", "c", "d", "e"})->select([](const std::string& s) {
        if (s == "c")
            throw IndexError(IndexError::Code::KEY_NOT_FOUND, "no c");
        return s;
    });
}

// One pass through the tracker by a consumer that goes on after each failure.
std::vector<std::string> read_past_failures(const Texts& sequence, int& failures)
{
    std::vector<std::string> items;
    auto tracker = sequence->get_tracker();
    // The cap of 20 ends the loop even if a failure left has_next true without moving on. The
    // inputs here yield at most eight items (select_many doubling four letters).
    while (tracker->has_next() && items.size() < 20) {
        try {
            // When get_next throws, nothing is pushed. The loop then asks has_next again on the
            // same tracker, so the operator has to resume at the element after the failed one.
            items.push_back(tracker->get_next());
        } catch (const IndexError&) {
            ++failures;
        }
    }
    return items;
}

} // namespace

TEST(CallerFailures, ReachTheCallerThroughCachesGroupingsAndRings)
{
    struct Case {
        const char* name;
        std::function<void(IntSequence)> read;
    };
    // Each reader forces its consumer to pull elements until element 2 is reached. Counting a
    // grouping or filling a ring buffer makes the consumer read its input, even though the result
    // is discarded.
    const Case cases[] = {
        {"cache", [](IntSequence s) { s->cache()->to_vector(); }},
        {"group_by", [](IntSequence s) { s->group_by([](const int& x) { return x % 2; })->count(); }},
        {"histogram_by", [](IntSequence s) { s->histogram_by([](const int& x) { return x % 2; })->count(); }},
        {"histogram", [](IntSequence s) { s->histogram()->count(); }},
        {"to_ring_buffer", [](IntSequence s) { s->to_ring_buffer(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The code and the message are both compared, so the consumer must let the original
        // IndexError through rather than report a different error.
        expect_error<IndexError>([&] { c.read(failing_on_two()); }, IndexError::Code::KEY_NOT_FOUND, "no element 2");
    }

    // A cache that met a failure goes on from where its source stood.
    auto cache = failing_on_two()->cache();
    // The first pass reads 1 into the cache and then throws at 2.
    EXPECT_THROW(cache->to_vector(), IndexError);
    // The second read continues the same source tracker, which has already consumed 2. The cache
    // therefore appends 3 to the 1 it kept, giving {1, 3} rather than a fresh {1, 2, 3} or another
    // throw.
    EXPECT_EQ(cache->to_array(), (std::vector<int>{1, 3}));
}

TEST(CallerFailuresDeathTest, ACacheTrackerReadPastItsEndStillEndsTheProcess)
{
    // Over one element: has_next, then get_next takes 1, and the second get_next asks for an
    // element that does not exist.
    auto read_past_the_end = [] {
        auto tracker = counting<int>({1})->cache()->get_tracker();
        tracker->has_next();
        tracker->get_next();
        tracker->get_next();
    };
    // The pattern escapes the parentheses because EXPECT_DEATH treats its second argument as a
    // regular expression matched against the dying process's output.
    EXPECT_DEATH(read_past_the_end(), "Tracker:92: assertion failed \\(error == NULL\\)");
}

TEST(CallerFailures, LookAheadTrackersKeepWhatTheyReadWhenTheNextStepFails)
{
    struct Case {
        const char* name;
        std::function<Texts(Texts)> build;
        std::vector<std::string> expected;
    };
    // is(wanted) returns a predicate matching one exact string. It serves as the start condition
    // for from and the stop condition for until.
    auto is = [](const char* wanted) { return [wanted](const std::string& s) { return s == wanted; }; };
    // No expected list contains "c". from starts at "b" and until stops before "e". skip(1) drops
    // "a" and skip_last(1) holds "e" back. select_many gives each surviving letter followed by its
    // doubled form.
    const Case cases[] = {
        {"where", [](Texts s) { return s->where([](const std::string&) { return true; }); }, {"a", "b", "d", "e"}},
        {"select_where",
         [](Texts s) {
             return s->select_where<std::string>([](const std::string& x, std::string& out) {
                 out = x;
                 return true;
             });
         },
         {"a", "b", "d", "e"}},
        {"from", [&](Texts s) { return s->from(is("b")); }, {"b", "d", "e"}},
        {"until", [&](Texts s) { return s->until(is("e")); }, {"a", "b", "d"}},
        {"skip", [](Texts s) { return s->skip(1); }, {"b", "d", "e"}},
        {"skip_last", [](Texts s) { return s->skip_last(1); }, {"a", "b", "d"}},
        {"select_many",
         [](Texts s) { return s->select_many([](const std::string& x) { return iterate_these(x, x + x); }); },
         {"a", "aa", "b", "bb", "d", "dd", "e", "ee"}},
        {"group_adjacent_by",
         [](Texts s) {
             // "a" gets key "1" and every other letter key "2". With "c" failing, b, d and e still
             // form one run under "2", giving "1:a" and "2:b,d,e".
             auto groups = s->group_adjacent_by([](const std::string& x) { return std::string(x == "a" ? "1" : "2"); });
             return groups->select([](const std::shared_ptr<Grouping<std::string, std::string>>& group) {
                 // A null group becomes the text "nothing", so it would show up as a mismatch in
                 // the comparison rather than a crash.
                 if (!group)
                     return std::string("nothing");
                 return group->get_key() + ":" + group->to_string(nullptr, ",");
             });
         },
         {"1:a", "2:b,d,e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int failures = 0;
        // Each case gets a fresh failing source, so the one failure per case comes from that
        // case's operator alone.
        EXPECT_EQ(read_past_failures(c.build(letters_failing_on_c()), failures), c.expected);
        // Exactly one failure: "c" throws once, and the operator must not retry it or report it
        // twice.
        EXPECT_EQ(failures, 1);
    }
}
