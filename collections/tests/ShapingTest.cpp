/*
 * Checks the shaping operators chunk, window, cycle, fork, fork_many and interleave over counting,
 * changing and endless sources. It also checks what each operator, the set operators included,
 * reports about itself and reads when built. Shaped wraps a built sequence in closures that render
 * it as text by tracker or by iterate, count a traversal and ask peek_count, so one table can mix
 * operators whose element types differ. The tests compare contents and counts over inputs of
 * lengths 0 to 4. They also check that operators stay lazy, read only what a consumer pulls, hand
 * out chunks and windows as copies, and that bad arguments log and return null.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "LogCapture.hpp"
#include "OperatorProbe.hpp"
#include "QuerySources.hpp"

#include <functional>
#include <numeric>
#include <string>
#include <vector>

using namespace Quorvale;
using QuorvaleTests::Changing;
using QuorvaleTests::counting;
using QuorvaleTests::CountingSource;
using QuorvaleTests::Naturals;
using QuorvaleTests::probe;
using QuorvaleTests::Probe;
using QuorvaleTests::source_types;
using QuorvaleTests::via_tracker;

namespace {

using Ints = std::vector<int>;
using Piece = std::shared_ptr<Enumerable<int>>;

std::string text_of(int item) { return std::to_string(item); }

// Renders an inner chunk or window as "[1 2]", with spaces only between elements. An empty piece
// gives "[]".
std::string text_of(const Piece& piece)
{
    std::string text;
    piece->iterate([&](const int& item) { text += (text.empty() ? "" : " ") + std::to_string(item); });
    return "[" + text + "]";
}

// Joins with single spaces and no leading space, so an empty result is "", as in the table's first
// column.
template <class T> std::string joined(const std::vector<T>& items)
{
    std::string text;
    for (const auto& item : items)
        text += (text.empty() ? "" : " ") + text_of(item);
    return text;
}

// One pass of a shaped sequence as text, through its tracker or through iteration, and
// its count; whatever the element type.
struct Shaped {
    // Renders one pass read through a tracker.
    std::function<std::string()> by_tracker;
    std::function<std::string()> by_iterate;
    // Counts by reading the whole sequence, to be compared with peek_count, which reads nothing.
    std::function<uint32_t()> traversed;
    std::function<std::optional<uint32_t>()> peek_count;
};

// Each closure captures the shared_ptr by value, which keeps the sequence alive after the builder
// returns.
template <class S> Shaped shaped(std::shared_ptr<S> sequence)
{
    return {[sequence] { return joined(via_tracker(sequence)); },
            [sequence] { return joined(QuorvaleTests::via_iterate(sequence)); },
            [sequence] { return static_cast<uint32_t>(via_tracker(sequence).size()); },
            [sequence] { return sequence->peek_count(); }};
}

// Gives 1..n. n = 0 gives an empty input.
Ints one_to(int n)
{
    Ints items(static_cast<size_t>(n));
    std::iota(items.begin(), items.end(), 1);
    return items;
}

// fork uses this pair, so element 1 yields 10 and then 2.
auto times_ten = [](const int& x) { return x * 10; };
auto plus_one = [](const int& x) { return x + 1; };

} // namespace

// Lengths 0, 1, size - 1, size and size + 1 for operators of size 3 (the others take the
// same inputs): contents, the count a traversal gives, and the count told beforehand.
TEST(Shaping, ContentsAndCountsOverInputsAroundTheSize)
{
    using Build = std::function<Shaped(std::shared_ptr<Enumerable<int>>)>;
    struct Case {
        const char* name;
        Build build;
        std::vector<std::string> over_lengths; // over 1..n for n = 0 to 4
    };
    // Shared by the interleave rows and never changed, so they always see 10 20 30.
    auto three = std::make_shared<Changing<int>>(Ints{10, 20, 30});
    // Worked examples over four elements: chunk(3) ends with a short chunk [4], and window(3)
    // slides by one, [1 2 3] [2 3 4]. Over fewer than 3 elements, window(3) gives a single window
    // of all of them. Over 2 elements, cycle(3) gives 1 2 1 2 1 2, and interleave with three gives
    // 1 10 2 20 30, the rest of the longer side following.
    const std::vector<Case> cases = {
        {"chunk(3)", [](auto s) { return shaped(s->chunk(3)); }, {"", "[1]", "[1 2]", "[1 2 3]", "[1 2 3] [4]"}},
        {"chunk(1)", [](auto s) { return shaped(s->chunk(1)); }, {"", "[1]", "[1] [2]", "[1] [2] [3]", "[1] [2] [3] [4]"}},
        {"window(3)", [](auto s) { return shaped(s->window(3)); },
         {"", "[1]", "[1 2]", "[1 2 3]", "[1 2 3] [2 3 4]"}},
        {"window(1)", [](auto s) { return shaped(s->window(1)); },
         {"", "[1]", "[1] [2]", "[1] [2] [3]", "[1] [2] [3] [4]"}},
        {"cycle(3)", [](auto s) { return shaped(s->cycle(3)); },
         {"", "1 1 1", "1 2 1 2 1 2", "1 2 3 1 2 3 1 2 3", "1 2 3 4 1 2 3 4 1 2 3 4"}},
        {"cycle(0)", [](auto s) { return shaped(s->cycle(0)); }, {"", "", "", "", ""}},
        {"fork", [](auto s) { return shaped(s->fork(times_ten, plus_one)); },
         {"", "10 2", "10 2 20 3", "10 2 20 3 30 4", "10 2 20 3 30 4 40 5"}},
        {"interleave", [=](auto s) { return shaped(s->interleave(three)); },
         {"10 20 30", "1 10 20 30", "1 10 2 20 30", "1 10 2 20 3 30", "1 10 2 20 3 30 4"}},
        {"interleave with nothing", [](auto s) { return shaped(s->interleave(std::make_shared<Changing<int>>(Ints{}))); },
         {"", "1", "1 2", "1 2 3", "1 2 3 4"}},
        {"interleave into", [=](auto s) { return shaped(three->interleave(s)); },
         {"10 20 30", "10 1 20 30", "10 1 20 2 30", "10 1 20 2 30 3", "10 1 20 2 30 3 4"}},
    };
    for (const auto& c : cases) {
        for (int n = 0; n <= 4; ++n) {
            SCOPED_TRACE(std::string(c.name) + " over " + std::to_string(n));
            // The true argument lets the source report its count. The same build over a source
            // without it, below, gives an unknown count for every operator in the table.
            auto known = c.build(counting<int>(one_to(n), true));
            EXPECT_EQ(known.by_tracker(), c.over_lengths[n]);
            EXPECT_EQ(known.by_iterate(), c.over_lengths[n]);
            EXPECT_EQ(known.by_tracker(), c.over_lengths[n]); // a second pass is the same
            // For example, fork over 4 tells 8 and window(3) over 2 tells 1, matching what a
            // traversal finds.
            EXPECT_EQ(known.peek_count(), known.traversed());
            EXPECT_EQ(c.build(counting<int>(one_to(n))).peek_count(), std::nullopt);
        }
    }
}

TEST(Shaping, EndlessInputsEndUnderTake)
{
    struct Case {
        const char* name;
        std::function<Shaped(std::shared_ptr<Naturals>)> build;
        std::string expected;
        int reads;
    };
    // chunk reads 6 for two chunks of 3. window reads 4 because its two windows share 1 and 2.
    // cycle(2) under take(4) never reaches the second repetition. interleave reads 0, 1 and 2
    // around the other side's -1.
    const std::vector<Case> cases = {
        {"chunk", [](auto s) { return shaped(s->chunk(3)->take(2)); }, "[0 1 2] [3 4 5]", 6},
        {"window", [](auto s) { return shaped(s->window(3)->take(2)); }, "[0 1 2] [1 2 3]", 4},
        {"cycle", [](auto s) { return shaped(s->cycle(2)->take(4)); }, "0 1 2 3", 4},
        // The second result of 1 comes from the element already read.
        {"fork", [](auto s) { return shaped(s->fork(times_ten, plus_one)->take(3)); }, "0 1 10", 2},
        {"interleave",
         [](auto s) { return shaped(s->interleave(std::make_shared<Changing<int>>(Ints{-1}))->take(4)); },
         "0 -1 1 2", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new endless source for each row, so reads start at zero.
        auto naturals = std::make_shared<Naturals>();
        auto built = c.build(naturals);
        // An endless input gives no count.
        EXPECT_EQ(built.peek_count(), std::nullopt);
        EXPECT_EQ(built.by_tracker(), c.expected);
        EXPECT_EQ(naturals->reads, c.reads);
    }
}

TEST(Shaping, OperatorsReadNothingWhenBuiltAndDescribeThemselves)
{
    using Source = std::shared_ptr<CountingSource<int>>;
    // What taking one tracker costs the source, and the count over a known six-element input.
    struct Case {
        const char* name;
        std::function<Probe(Source)> build;
        int reads_when_tracker_taken;
        int trackers_when_tracker_taken;
        std::optional<uint32_t> count_over_six;
        const char* type_name;
        std::vector<std::string> sources;
    };
    // The source type list for operators with a single input.
    const std::vector<std::string> counted = {"CountingSource"};
    // A fresh four-element input for each call, with 8 twice.
    auto other = [] { return std::make_shared<Changing<int>>(Ints{3, 5, 8, 8}); };
    // Counts over six: chunk(4) gives 2 pieces, window(4) gives 3, window(9) gives 1, and cycle(2)
    // and fork give 12. interleave with other gives 6 + 4 = 10. The set operators tell no count.
    // common reads 3 before its first element, since 1 and 2 are not in other but 3 is.
    const std::vector<Case> cases = {
        {"chunk", [](Source s) { return probe(s->chunk(4)); }, 0, 1, 2, "QuorvaleModifiersChunk", counted},
        {"window", [](Source s) { return probe(s->window(4)); }, 3, 1, 3, "QuorvaleModifiersWindow", counted},
        {"window longer than the input", [](Source s) { return probe(s->window(9)); }, 6, 1, 1,
         "QuorvaleModifiersWindow", counted},
        {"cycle", [](Source s) { return probe(s->cycle(2)); }, 0, 1, 12, "QuorvaleModifiersCycle", counted},
        // No repetition opens no pass.
        {"cycle(0)", [](Source s) { return probe(s->cycle(0)); }, 0, 0, 0, "QuorvaleModifiersCycle", counted},
        {"fork", [](Source s) { return probe(s->fork(times_ten, plus_one)); }, 1, 1, 12, "QuorvaleModifiersFork",
         counted},
        {"interleave", [=](Source s) { return probe(s->interleave(other())); }, 0, 1, 10,
         "QuorvaleModifiersInterleave", {"CountingSource", "Changing"}},
        {"interleave with itself", [](Source s) { return probe(s->interleave(s)); }, 0, 2, 12,
         "QuorvaleModifiersInterleave", {"CountingSource", "CountingSource"}},
        {"distinct", [](Source s) { return probe(s->distinct()); }, 1, 1, std::nullopt, "QuorvaleModifiersUnique",
         counted},
        {"distinct with an equality",
         [](Source s) { return probe(s->distinct([](const int& a, const int& b) { return a == b; })); }, 1, 1,
         std::nullopt, "QuorvaleModifiersUnique", counted},
        {"distinct_by", [](Source s) { return probe(s->distinct_by([](const int& x) { return x % 2; })); }, 1, 1,
         std::nullopt, "QuorvaleModifiersUnique", counted},
        {"combine", [=](Source s) { return probe(s->combine(other())); }, 1, 1, std::nullopt, "QuorvaleModifiersUnion",
         {"CountingSource", "Changing"}},
        {"common", [=](Source s) { return probe(s->common(other())); }, 3, 1, std::nullopt,
         "QuorvaleModifiersIntersect", {"CountingSource", "Changing"}},
        {"exclude", [=](Source s) { return probe(s->exclude(other())); }, 1, 1, std::nullopt,
         "QuorvaleModifiersDifference", {"CountingSource", "Changing"}},
        // The second input is read whole before the first element comes.
        {"exclude from another", [=](Source s) { return probe(other()->exclude(s)); }, 6, 1, std::nullopt,
         "QuorvaleModifiersDifference", {"Changing", "CountingSource"}},
        {"non_common", [=](Source s) { return probe(s->non_common(other())); }, 6, 1, std::nullopt,
         "QuorvaleModifiersSymmetricDifference", {"CountingSource", "Changing"}},
        {"combine_by", [=](Source s) { return probe(s->combine_by(other(), [](const int& x) { return -x; })); }, 1, 1,
         std::nullopt, "QuorvaleModifiersUnion", {"CountingSource", "Changing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Six elements with a known count.
        auto source = counting<int>({1, 2, 3, 4, 5, 6}, true);
        auto built = c.build(source);
        // Building alone opens nothing and reads nothing.
        EXPECT_EQ(source->trackers, 0);
        EXPECT_EQ(source->reads, 0);
        auto info = built.info();
        EXPECT_EQ(info->get_category(), EnumerableCategory::COMPUTED);
        EXPECT_EQ(info->get_enumerable_type().name(), c.type_name);
        // Input types in order. Interleaving with itself lists the source twice.
        EXPECT_EQ(source_types(info), c.sources);
        EXPECT_EQ(built.peek_count(), c.count_over_six);
        // Asking the count also reads nothing.
        EXPECT_EQ(source->reads, 0);

        // Taking the tracker is the first point at which the source is touched.
        built.take_tracker();
        EXPECT_EQ(source->trackers, c.trackers_when_tracker_taken);
        EXPECT_EQ(source->reads, c.reads_when_tracker_taken);
    }
}

TEST(Shaping, CountsThatPassTheLimitOfACountAreUnknown)
{
    // Counts are only asked, never traversed: a source that claims 2^31 elements will do.
    struct Claiming : Changing<int> {
        using Changing<int>::Changing;
        // 0x80000000 is 2^31, as the comment above says. The Changing items are empty and never
        // read.
        std::optional<uint32_t> peek_count() override { return 0x80000000u; }
    };
    auto half = std::make_shared<Claiming>(Ints{});
    auto empty = std::make_shared<Changing<int>>(Ints{});
    // Two repetitions would be 2^32, which no uint32_t holds, so the count is unknown. fork's
    // doubling and interleave's sum reach the same total.
    EXPECT_EQ(half->cycle(2)->peek_count(), std::nullopt);
    EXPECT_EQ(half->fork(plus_one, plus_one)->peek_count(), std::nullopt);
    EXPECT_EQ(half->interleave(half)->peek_count(), std::nullopt);
    // One repetition or an added 0 stays at 2^31, which still fits.
    EXPECT_EQ(half->cycle(1)->peek_count(), 0x80000000u);
    EXPECT_EQ(half->interleave(empty)->peek_count(), 0x80000000u);
}

TEST(Shaping, ChunksAndWindowsAreCopiesTakenWhenTheConsumerTakesThem)
{
    auto source = std::make_shared<Changing<int>>(Ints{1, 2, 3, 4, 5});
    // The first chunk and the first window are pulled before the items change.
    auto chunks = source->chunk(2)->get_tracker();
    auto first_chunk = chunks->get_next();
    auto windows = source->window(3)->get_tracker();
    auto first_window = windows->get_next();
    source->items = {7, 7, 7, 7, 7, 7};
    EXPECT_EQ(text_of(chunks->get_next()), "[7 7]"); // read when taken, not ahead
    // The window tracker keeps 2 and 3 from the old items and reads the fourth element, now 7.
    EXPECT_EQ(text_of(windows->get_next()), "[2 3 7]");
    // Pieces already handed out keep the values they were taken with.
    EXPECT_EQ(text_of(first_chunk), "[1 2]");
    EXPECT_EQ(text_of(first_window), "[1 2 3]");
    // A chunk and a window come back as different types.
    EXPECT_EQ(first_chunk->get_type().name(), "QuorvaleModifiersSealed");
    EXPECT_EQ(first_window->get_type().name(), "QuorvaleDataStructuresImmutableBuffer");

    auto counted = counting<int>({1, 2, 3, 4, 5});
    auto chunk_tracker = counted->chunk(2)->get_tracker();
    // The chunk tracker reads nothing until a chunk is pulled, and then exactly the chunk's 2
    // elements.
    EXPECT_EQ(counted->reads, 0);
    chunk_tracker->get_next();
    EXPECT_EQ(counted->reads, 2);
}

TEST(Shaping, EveryRepetitionOfACycleIsANewPass)
{
    auto source = counting<int>({1, 2});
    int mapped = 0;
    // The select counts its mapper calls, to show whether repetitions reuse earlier results.
    auto cycled = source
                      ->select([&](const int& x) {
                          ++mapped;
                          return x;
                      })
                      ->cycle(3);
    EXPECT_EQ(via_tracker(cycled), (Ints{1, 2, 1, 2, 1, 2}));
    // One tracker per repetition.
    EXPECT_EQ(source->trackers, 3);
    // The mapper runs again on every repetition: 2 elements times 3.
    EXPECT_EQ(mapped, 6);

    // Each repetition sees the input as it is when the repetition starts.
    int passes = 0;
    // The factory runs once per pass, and each run yields the current pass number, so three
    // repetitions give 1, 2, 3.
    auto numbered = iterate_deferred<int>([&] { return iterate_these(++passes); });
    EXPECT_EQ(via_tracker(numbered->cycle(3)), (Ints{1, 2, 3}));

    auto empty = counting<int>({});
    EXPECT_EQ(via_tracker(empty->cycle(4)), Ints{});
    // An empty input still opens all 4 repetitions.
    EXPECT_EQ(empty->trackers, 4);
}

TEST(Shaping, ForkRunsBothDelegatesFirstOneFirstWhenItReadsAnElement)
{
    std::vector<std::string> calls;
    auto first = [&](const int& x) {
        calls.push_back("first " + std::to_string(x));
        return x * 10;
    };
    auto second = [&](const int& x) {
        calls.push_back("second " + std::to_string(x));
        return x + 1;
    };
    // Taking the tracker already ran both delegates on element 1, first then second.
    auto tracker = counting<int>({1, 2})->fork(first, second)->get_tracker();
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    EXPECT_EQ(tracker->get_next(), 10);
    // The second result was kept from the earlier read, so no delegate ran again.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(tracker->get_next(), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "first 2", "second 2"}));
    EXPECT_EQ(tracker->get_next(), 20);
    EXPECT_EQ(tracker->get_next(), 3);
    EXPECT_FALSE(tracker->has_next());

    calls.clear();
    // An empty input runs neither delegate.
    EXPECT_EQ(via_tracker(counting<int>({})->fork(first, second)), Ints{});
    EXPECT_TRUE(calls.empty());

    // fork_many: the elements of each delegate's sequence, first delegate's first.
    auto many = counting<int>({1, 2})->fork_many(
        [](const int& x) { return std::make_shared<Changing<int>>(Ints(static_cast<size_t>(x), x)); },
        [](const int& x) { return std::make_shared<Changing<int>>(Ints{-x}); });
    // Element 1 yields {1} then {-1}, and element 2 yields {2, 2} then {-2}.
    EXPECT_EQ(via_tracker(many), (Ints{1, -1, 2, 2, -2}));
    // The explicit result type differs from the input's element type.
    auto texts = counting<int>({3})->fork<std::string>([](const int& x) { return std::to_string(x); },
                                                      [](const int& x) { return std::string(size_t(x), '*'); });
    EXPECT_EQ(via_tracker(texts), (std::vector<std::string>{"3", "***"}));
}

TEST(Shaping, InterleavingASequenceWithItselfReadsItTwiceIndependently)
{
    auto source = counting<int>({1, 2, 3});
    // The same source on both sides.
    auto doubled = source->interleave(source);
    EXPECT_EQ(via_tracker(doubled), (Ints{1, 1, 2, 2, 3, 3}));
    // Each side gets its own tracker and reads all 3 elements.
    EXPECT_EQ(source->trackers, 2);
    EXPECT_EQ(source->reads, 6);
    EXPECT_EQ(QuorvaleTests::via_iterate(doubled), (Ints{1, 1, 2, 2, 3, 3}));

    // The rest of the longer side follows, whichever side it is.
    auto longer = std::make_shared<Changing<int>>(Ints{10, 20, 30});
    // The longer side is the second here, and its rest follows 1.
    EXPECT_EQ(via_tracker(counting<int>({1})->interleave(longer)), (Ints{1, 10, 20, 30}));
    EXPECT_EQ(via_tracker(counting<int>({})->interleave(counting<int>({}))), Ints{});
}

TEST(Shaping, RefusedArgumentsLogAndGiveNothing)
{
    QuorvaleTests::LogCapture log;
    auto source = counting<int>({1, 2});
    std::shared_ptr<Enumerable<int>> none;
    // A size of 0 is refused before the input is looked at.
    EXPECT_EQ(source->chunk(0), nullptr);
    EXPECT_EQ(source->window(0), nullptr);
    EXPECT_EQ(source->interleave(nullptr), nullptr);
    EXPECT_EQ(Modifiers::Chunk<int>::create(none, 0), nullptr);
    EXPECT_EQ(Modifiers::Window<int>::create(none, 3), nullptr);
    EXPECT_EQ(Modifiers::Cycle<int>::create(none, 3), nullptr);
    EXPECT_EQ((Modifiers::Fork<int, int>::create(none, plus_one, plus_one)), nullptr);
    // With both inputs null only en1 is reported, so create stops at its first failed check.
    EXPECT_EQ(Modifiers::Interleave<int>::create(none, none), nullptr);
    EXPECT_EQ(Modifiers::Interleave<int>::create(source, none), nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Quorvale::Modifiers::Chunk::create: assertion 'chunk_size > 0' failed",
                             "Quorvale::Modifiers::Window::create: assertion 'window_size > 0' failed",
                             "Quorvale::Enumerable::interleave: assertion 'other != NULL' failed",
                             "Quorvale::Modifiers::Chunk::create: assertion 'input != NULL' failed",
                             "Quorvale::Modifiers::Window::create: assertion 'input != NULL' failed",
                             "Quorvale::Modifiers::Cycle::create: assertion 'input != NULL' failed",
                             "Quorvale::Modifiers::Fork::create: assertion 'input != NULL' failed",
                             "Quorvale::Modifiers::Interleave::create: assertion 'en1 != NULL' failed",
                             "Quorvale::Modifiers::Interleave::create: assertion 'en2 != NULL' failed",
                         }));
    // No refused call opened a pass over the source.
    EXPECT_EQ(source->trackers, 0);
}
