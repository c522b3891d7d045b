/*
 * Runs a shared table of lazy operators over a counting source of six elements; passing true makes
 * that source report its count. The table checks four things: that building reads nothing, how far
 * taking a tracker reads ahead, what count each operator reports, and how each describes itself
 * and its inputs. Further tests check that trackers and iteration give the same results over read
 * and stored sources, and that delegates run in the same order for both. They also check that
 * every pass rerereads the source, and when filters, mappers, from and until call their delegates.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "OperatorProbe.hpp"
#include "QuerySources.hpp"

#include <functional>
#include <string>
#include <vector>

using namespace Quorvale;
using QuorvaleTests::Changing;
using QuorvaleTests::counting;
using QuorvaleTests::CountingSource;
using QuorvaleTests::probe;
using QuorvaleTests::Probe;
using QuorvaleTests::source_types;
using QuorvaleTests::via_iterate;
using QuorvaleTests::via_tracker;

namespace {

using Source = std::shared_ptr<CountingSource<int>>;

// One operator under test. reads_when_tracker_taken is how many source elements taking a tracker
// reads; count_over_six is the count expected when the source reports six; sources lists the type
// names of the operator's direct inputs.
struct OperatorCase {
    const char* name;
    std::function<Probe(Source)> build;
    int reads_when_tracker_taken;
    std::optional<uint32_t> count_over_six;
    const char* type_name;
    std::vector<std::string> sources;
    int trackers_when_tracker_taken = 1;
};

// Most operators read the counting source directly, so it is their only input.
const std::vector<std::string> counted = {"CountingSource"};

const std::vector<OperatorCase>& operator_cases()
{
    auto above = [](int limit) { return [limit](const int& x) { return x > limit; }; };
    auto twice = [](const int& x) { return x * 2; };
    // Builds a plain sequence of n sevens as the second input for concat, zip and pair_up.
    auto other = [](uint32_t n) { return std::make_shared<Changing<int>>(std::vector<int>(n, 7)); };
    // Built once and returned by reference. Look-ahead traced: where above 2 reads 1, 2 and 3
    // before its first match, while matching nothing reads all six. skip(2) reads the two skipped
    // plus one. Sort, reverse and take_last buffer the whole input. Filters report no count, since
    // it depends on the predicate. concat reports 6 + 2, and zip and pair_up report the longer
    // input: 6 over 4, 8 over 6.
    static const std::vector<OperatorCase> cases = {
        {"where", [=](Source s) { return probe(s->where(above(2))); }, 3, std::nullopt, "QuorvaleModifiersFilter",
         counted},
        {"where matching nothing", [=](Source s) { return probe(s->where(above(9))); }, 6, std::nullopt,
         "QuorvaleModifiersFilter", counted},
        {"from", [=](Source s) { return probe(s->from(above(2))); }, 3, std::nullopt, "QuorvaleModifiersFrom", counted},
        {"until", [=](Source s) { return probe(s->until(above(2))); }, 1, std::nullopt, "QuorvaleModifiersUntil",
         counted},
        {"until matching the first", [=](Source s) { return probe(s->until(above(0))); }, 1, std::nullopt,
         "QuorvaleModifiersUntil", counted},
        {"select", [=](Source s) { return probe(s->select(twice)); }, 0, 6, "QuorvaleModifiersTransform", counted},
        {"select_where",
         [](Source s) { return probe(s->select_where<long>([](const int& x, long& out) { return (out = x) > 2; })); },
         3, std::nullopt, "QuorvaleModifiersFilterTransform", counted},
        {"select_many",
         [](Source s) {
             // Each element maps to a sequence holding itself only when above two, so finding a
             // first output reads 1, 2 and 3.
             return probe(s->select_many([](const int& x) {
                 return std::make_shared<Changing<int>>(x > 2 ? std::vector<int>{x} : std::vector<int>{});
             }));
         },
         3,
         std::nullopt,
         "QuorvaleModifiersMergeQuery",
         {"QuorvaleModifiersTransform"}},
        {"select_pairs", [=](Source s) { return probe(s->select_pairs(twice, twice)); }, 0, 6,
         "QuorvaleModifiersTransform", counted},
        {"contextualised_select", [=](Source s) { return probe(s->contextualised_select(twice)); }, 0, 6,
         "QuorvaleModifiersTransform", counted},
        {"cast", [](Source s) { return probe(s->cast<double>()); }, 0, 6, "QuorvaleModifiersTransform", counted},
        {"act", [](Source s) { return probe(s->act([](const int&) {})); }, 0, 6, "QuorvaleModifiersTransform", counted},
        {"with_positions", [](Source s) { return probe(s->with_positions()); }, 0, 6, "QuorvaleModifiersPosition",
         counted},
        {"sort", [](Source s) { return probe(s->sort([](const int& a, const int& b) { return b - a; })); }, 6, 6,
         "QuorvaleModifiersSort", counted},
        {"order_by", [](Source s) { return probe(s->order_by([](const int& x) { return -x; })); }, 6, 6,
         "QuorvaleModifiersOrder", counted},
        {"order_by_descending", [](Source s) { return probe(s->order_by_descending([](const int& x) { return x; })); },
         6, 6, "QuorvaleModifiersOrder", counted},
        {"order_by_complex",
         [](Source s) {
             // The configuration orders by the value itself, and this operator is described as a
             // sort, not an order.
             return probe(
                 s->order_by_complex([](const auto& config) { config->order_by([](const int& x) { return x; }); }));
         },
         6, 6, "QuorvaleModifiersSort", counted},
        {"concat",
         [=](Source s) { return probe(s->concat(other(2))); },
         0,
         8,
         "QuorvaleModifiersConcat",
         {"CountingSource", "Changing"}},
        {"suffix_with",
         [](Source s) { return probe(s->suffix_with(0, 2)); },
         0,
         8,
         "QuorvaleModifiersConcat",
         {"CountingSource", "QuorvaleModifiersTransform"}},
        {"prefix_with",
         [](Source s) { return probe(s->prefix_with(0, 2)); },
         0,
         8,
         "QuorvaleModifiersConcat",
         {"QuorvaleModifiersTransform", "CountingSource"}},
        {"reverse", [](Source s) { return probe(s->reverse()); }, 6, 6, "QuorvaleModifiersReverse", counted},
        {"pad_end", [](Source s) { return probe(s->pad_end(8, 0)); }, 0, 8, "QuorvaleModifiersPadding", counted},
        {"pad_start",
         [](Source s) { return probe(s->pad_start(8, 0)); },
         6,
         8,
         "QuorvaleModifiersReverse",
         {"QuorvaleModifiersPadding"}},
        {"scan", [](Source s) { return probe(s->scan(0L, [](const long& a, const int& x) { return a + x; })); }, 0, 6,
         "QuorvaleModifiersScanner", counted},
        {"skip", [](Source s) { return probe(s->skip(2)); }, 3, 4, "QuorvaleModifiersSkip", counted},
        {"skip past the end", [](Source s) { return probe(s->skip(9)); }, 6, 0, "QuorvaleModifiersSkip", counted},
        {"take", [](Source s) { return probe(s->take(2)); }, 0, 2, "QuorvaleModifiersTake", counted},
        {"take none", [](Source s) { return probe(s->take(0)); }, 0, 0, "QuorvaleModifiersTake", counted},
        {"skip_last", [](Source s) { return probe(s->skip_last(2)); }, 3, 4, "QuorvaleModifiersSkipLast", counted},
        {"take_last", [](Source s) { return probe(s->take_last(2)); }, 6, 2, "QuorvaleModifiersTakeLast", counted},
        // A ring of no slots has nothing to keep, so the pass does not open the input.
        {"take_last none", [](Source s) { return probe(s->take_last(0)); }, 0, 0, "QuorvaleModifiersTakeLast", counted,
         0},
        {"zip",
         [=](Source s) { return probe(s->zip(other(4), [](const auto& pair) { return pair->value1_is_set(); })); },
         0,
         6,
         "QuorvaleModifiersZip",
         {"CountingSource", "Changing"}},
        {"pair_up",
         [=](Source s) { return probe(s->pair_up(other(8))); },
         0,
         8,
         "QuorvaleModifiersZip",
         {"CountingSource", "Changing"}},
    };
    // Every test below shares this one table.
    return cases;
}

} // namespace

TEST(LazyOperations, BuildingReadsNothingAndTrackersReadOnlyTheirLookAhead)
{
    for (const auto& c : operator_cases()) {
        SCOPED_TRACE(c.name);
        auto source = counting<int>({1, 2, 3, 4, 5, 6}, true);
        auto built = c.build(source);
        // Building the operator must neither open the source nor read it.
        EXPECT_EQ(source->trackers, 0);
        EXPECT_EQ(source->reads, 0);

        // Only taking a tracker opens the source and pulls its look-ahead.
        built.take_tracker();
        EXPECT_EQ(source->trackers, c.trackers_when_tracker_taken);
        EXPECT_EQ(source->reads, c.reads_when_tracker_taken);
    }
}

TEST(LazyOperations, CountsAreKnownOnlyWhereTheInputsTellThem)
{
    for (const auto& c : operator_cases()) {
        SCOPED_TRACE(c.name);
        auto known = counting<int>({1, 2, 3, 4, 5, 6}, true);
        // A count is reported only when the source itself reports one. Peeking at it must not open
        // a tracker.
        EXPECT_EQ(c.build(known).peek_count(), c.count_over_six);
        EXPECT_EQ(c.build(counting<int>({1, 2, 3, 4, 5, 6})).peek_count(), std::nullopt);
        EXPECT_EQ(known->trackers, 0);
    }
}

TEST(LazyOperations, OperatorsDescribeThemselvesAsComputedOverTheirInputs)
{
    for (const auto& c : operator_cases()) {
        SCOPED_TRACE(c.name);
        auto source = counting<int>({1, 2, 3, 4, 5, 6}, true);
        auto info = c.build(source).info();
        // Operators are expected to describe themselves as computed, naming their own type and
        // inputs and passing the count through, all without reading.
        EXPECT_EQ(info->get_category(), EnumerableCategory::COMPUTED);
        EXPECT_EQ(info->get_enumerable_type().name(), c.type_name);
        EXPECT_EQ(source_types(info), c.sources);
        EXPECT_EQ(info->get_count(), c.count_over_six);
        EXPECT_EQ(source->reads, 0);
    }
}

// Each case gives the result over 1 to 4 and over nothing; the two differ only for operators that
// add elements.
TEST(LazyOperations, ResultsAreTheSameThroughTrackersAndIteration)
{
    using Ints = std::vector<int>;
    using Build = std::function<std::shared_ptr<Enumerable<int>>(std::shared_ptr<Enumerable<int>>)>;
    struct Case {
        const char* name;
        Build build;
        Ints over_1234;
        Ints over_empty;
    };
    auto even = [](const int& x) { return x % 2 == 0; };
    // pad_end pads to the given length and never shortens the input. The sort comparer returns -1,
    // 0 or 1 with its sides swapped, which gives descending order. order_by on x % 2 keeps input
    // order among equal keys: 2, 4, then 1, 3.
    const std::vector<Case> cases = {
        {"where", [&](auto s) { return s->where(even); }, {2, 4}, {}},
        {"from", [](auto s) { return s->from([](const int& x) { return x > 2; }); }, {3, 4}, {}},
        {"until", [](auto s) { return s->until([](const int& x) { return x > 2; }); }, {1, 2}, {}},
        {"select", [](auto s) { return s->select([](const int& x) { return x * 10; }); }, {10, 20, 30, 40}, {}},
        {"select after where",
         [&](auto s) { return s->where(even)->select([](const int& x) { return -x; }); },
         {-2, -4},
         {}},
        {"select_where",
         [](auto s) {
             // x * x is written for every element, but 4, the square of 2, is dropped because the
             // delegate returns false for it.
             return s->template select_where<int>([](const int& x, int& out) {
                 out = x * x;
                 return x != 2;
             });
         },
         {1, 9, 16},
         {}},
        {"select_many",
         [](auto s) {
             // Ints(x % 3, x) holds x copies of x modulo three: 1 gives [1], 2 gives [2, 2], 3
             // gives nothing, 4 gives [4].
             return s->select_many(
                 [](const int& x) { return std::make_shared<Changing<int>>(Ints(size_t(x) % 3, x)); });
         },
         {1, 2, 2, 4},
         {}},
        {"skip", [](auto s) { return s->skip(1); }, {2, 3, 4}, {}},
        {"skip none", [](auto s) { return s->skip(0); }, {1, 2, 3, 4}, {}},
        {"skip past the end", [](auto s) { return s->skip(5); }, {}, {}},
        {"take", [](auto s) { return s->take(2); }, {1, 2}, {}},
        {"take past the end", [](auto s) { return s->take(5); }, {1, 2, 3, 4}, {}},
        {"skip_last", [](auto s) { return s->skip_last(1); }, {1, 2, 3}, {}},
        {"skip_last past the end", [](auto s) { return s->skip_last(5); }, {}, {}},
        {"take_last", [](auto s) { return s->take_last(2); }, {3, 4}, {}},
        {"take_last exactly all", [](auto s) { return s->take_last(4); }, {1, 2, 3, 4}, {}},
        {"take_last past the end", [](auto s) { return s->take_last(5); }, {1, 2, 3, 4}, {}},
        {"take_last none", [](auto s) { return s->take_last(0); }, {}, {}},
        {"reverse", [](auto s) { return s->reverse(); }, {4, 3, 2, 1}, {}},
        {"concat",
         [](auto s) {
             // Over the empty source only the appended 5 and 6 remain.
             return s->concat(std::make_shared<Changing<int>>(Ints{5, 6}));
         },
         {1, 2, 3, 4, 5, 6},
         {5, 6}},
        {"suffix_with", [](auto s) { return s->suffix_with(9, 2); }, {1, 2, 3, 4, 9, 9}, {9, 9}},
        {"prefix_with", [](auto s) { return s->prefix_with(9, 2); }, {9, 9, 1, 2, 3, 4}, {9, 9}},
        {"suffix_with no copies", [](auto s) { return s->suffix_with(9, 0); }, {1, 2, 3, 4}, {}},
        {"pad_end", [](auto s) { return s->pad_end(6, 0); }, {1, 2, 3, 4, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {"pad_end shorter than the input", [](auto s) { return s->pad_end(3, 0); }, {1, 2, 3, 4}, {0, 0, 0}},
        {"pad_end to nothing", [](auto s) { return s->pad_end(0, 0); }, {1, 2, 3, 4}, {}},
        {"pad_start", [](auto s) { return s->pad_start(6, 0); }, {0, 0, 1, 2, 3, 4}, {0, 0, 0, 0, 0, 0}},
        {"scan",
         [](auto s) { return s->scan(0, [](const int& a, const int& x) { return a + x; }); },
         {1, 3, 6, 10},
         {}},
        {"act", [](auto s) { return s->act([](const int&) {}); }, {1, 2, 3, 4}, {}},
        {"sort",
         [](auto s) { return s->sort([](const int& a, const int& b) { return b < a ? -1 : a < b; }); },
         {4, 3, 2, 1},
         {}},
        {"sort by the default", [](auto s) { return s->reverse()->sort(nullptr); }, {1, 2, 3, 4}, {}},
        {"order_by", [](auto s) { return s->order_by([](const int& x) { return x % 2; }); }, {2, 4, 1, 3}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto built = c.build(counting<int>({1, 2, 3, 4}));
        EXPECT_EQ(via_tracker(built), c.over_1234);
        // Iteration pushes the elements, while a tracker pulls them, and both must agree.
        EXPECT_EQ(via_iterate(built), c.over_1234);
        // A second pass gives the same again.
        EXPECT_EQ(via_tracker(built), c.over_1234);
        // Over an empty input only the padding or appended copies are expected.
        EXPECT_EQ(via_tracker(c.build(counting<int>({}))), c.over_empty);
        // Over elements the source stores, which operators read in place.
        auto stored = c.build(wrap_array(Ints{1, 2, 3, 4}));
        EXPECT_EQ(via_tracker(stored), c.over_1234);
        EXPECT_EQ(via_iterate(stored), c.over_1234);
        EXPECT_EQ(via_iterate(c.build(wrap_array(Ints{}))), c.over_empty);
    }
}

// Each reader consumes the query differently. Over a read source and a stored one, the logged
// delegate calls must match in order and count, so that neither path calls delegates more, or
// earlier, than the other.
TEST(LazyOperations, StoredElementsMeetTheDelegatesWhenAReadSourceWould)
{
    using Log = std::vector<std::string>;
    using Read = std::function<void(std::shared_ptr<Enumerable<int>>)>;
    struct Reader {
        const char* name;
        Read read;
    };
    const Reader readers[] = {
        {"two through a tracker",
         [](auto query) {
             auto tracker = query->get_tracker();
             for (int i = 0; i < 2 && tracker->has_next(); ++i)
                 tracker->get_next();
         }},
        {"iteration stopping at the second", [](auto query) {
             int seen = 0;
             // Returning false at the second element stops the iteration there.
             query->iterate_if([&](const int&) { return ++seen < 2; });
         }},
        {"aggregate", [](auto query) { query->aggregate(0, [](int total, const int& x) { return total + x; }); }},
        {"first", [](auto query) { query->first(); }},
        {"range-for", [](auto query) {
             for (int x : *query)
                 static_cast<void>(x);
         }},
    };
    using Chain = std::function<std::shared_ptr<Enumerable<int>>(std::shared_ptr<Enumerable<int>>, Log&)>;
    struct Query {
        const char* name;
        Chain chain;
    };
    const Query queries[] = {
        {"where, select",
         [](auto source, Log& log) {
             return source
                 ->where([&log](const int& x) {
                     log.push_back("test " + std::to_string(x));
                     return x % 2 == 1;
                 })
                 ->select([&log](const int& x) {
                     log.push_back("map " + std::to_string(x));
                     return x;
                 });
         }},
        {"skip, where",
         [](auto source, Log& log) {
             return source->skip(2)->where([&log](const int& x) {
                 log.push_back("test " + std::to_string(x));
                 return x > 3;
             });
         }},
    };
    const std::vector<int> items = {1, 2, 3, 4, 5, 6, 7};
    for (const auto& query : queries) {
        for (const auto& reader : readers) {
            SCOPED_TRACE(std::string(query.name) + " read by " + reader.name);
            Log over_read, over_stored;
            reader.read(query.chain(counting<int>(items), over_read));
            reader.read(query.chain(wrap_array(items), over_stored));
            // Ensures every reader actually reached at least one delegate, so equal logs are not
            // both empty.
            EXPECT_FALSE(over_read.empty());
            EXPECT_EQ(over_stored, over_read);
        }
    }
}

// Delegates are not cached between passes: three tests and two maps per pass, over two passes,
// give 6 and 4.
TEST(LazyOperations, EveryPassRereadsTheSourceAndRerunsTheDelegates)
{
    auto source = std::make_shared<Changing<int>>(std::vector<int>{3, 1, 2});
    int selected = 0;
    int tested = 0;
    auto query = source
                     ->where([&](const int& x) {
                         ++tested;
                         return x != 1;
                     })
                     ->select([&](const int& x) {
                         ++selected;
                         return x * 10;
                     });
    EXPECT_EQ(via_tracker(query), (std::vector<int>{30, 20}));
    EXPECT_EQ(via_iterate(query), (std::vector<int>{30, 20}));
    // Each pass tests all three elements and maps the two it keeps.
    EXPECT_EQ(tested, 6);
    EXPECT_EQ(selected, 4);

    // Operators that buffer a pass read the changed source on the next one.
    auto sorted = source->sort(nullptr);
    auto reversed = source->reverse();
    auto last = source->take_last(2);
    EXPECT_EQ(via_tracker(sorted), (std::vector<int>{1, 2, 3}));
    source->items.push_back(0);
    EXPECT_EQ(via_tracker(query), (std::vector<int>{30, 20, 0}));
    EXPECT_EQ(via_tracker(sorted), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(via_tracker(reversed), (std::vector<int>{0, 2, 1, 3}));
    EXPECT_EQ(via_tracker(last), (std::vector<int>{2, 0}));
}

// The filtering tracker finds its first match when it is created, and finds the next one each time
// it hands a match out.
TEST(LazyOperations, FilteringTrackersStayOneMatchAhead)
{
    auto source = counting<int>({5, 1, 1, 7, 1});
    int calls = 0;
    auto large = source->where([&](const int& x) {
        ++calls;
        return x > 2;
    });
    auto tracker = large->get_tracker();
    // Creating the tracker tested only the 5.
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(tracker->has_next());
    EXPECT_EQ(tracker->get_next(), 5);
    // Handing out the first match already looked for the second.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(tracker->get_next(), 7);
    // Handing out 7 read the final 1 to learn there is nothing after.
    EXPECT_EQ(source->reads, 5);
    EXPECT_FALSE(tracker->has_next());

    // Iteration pushes through the input and reads nothing past where it stops.
    auto pushed = counting<int>({5, 1, 1, 7, 1});
    // any stops at the first match, so only the 5 is read.
    EXPECT_TRUE(pushed->where([](const int& x) { return x > 2; })->any());
    EXPECT_EQ(pushed->reads, 1);
}

// has_next may be asked any number of times without mapping; the mapping runs on get_next.
TEST(LazyOperations, MappingRunsOnlyForTakenElements)
{
    auto source = counting<int>({1, 2});
    int calls = 0;
    auto mapped = source->select([&](const int& x) {
        ++calls;
        return std::to_string(x);
    });
    auto tracker = mapped->get_tracker();
    EXPECT_TRUE(tracker->has_next());
    EXPECT_TRUE(tracker->has_next());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tracker->get_next(), "1");
    EXPECT_EQ(calls, 1);
}

// from asks until its first match and then passes every remaining element through unasked: 1 and 5
// are asked, 2 is not.
TEST(LazyOperations, FromAndUntilStopAskingAtTheFirstMatch)
{
    int asked = 0;
    auto above_three = [&](const int& x) {
        ++asked;
        return x > 3;
    };
    auto source = counting<int>({1, 5, 2});
    EXPECT_EQ(via_tracker(source->from(above_three)), (std::vector<int>{5, 2}));
    EXPECT_EQ(asked, 2);

    asked = 0;
    EXPECT_EQ(via_tracker(source->until(above_three)), (std::vector<int>{1}));
    // until asks 1 and then 5, which matches and ends the pass.
    EXPECT_EQ(asked, 2);
    // The matching 5 was read, the 2 after it never.
    EXPECT_EQ(source->reads, 3 + 2);

    // A predicate that never matches lets every element through.
    EXPECT_EQ(via_tracker(source->until([](const int&) { return false; })), (std::vector<int>{1, 5, 2}));
}

TEST(LazyOperations, SelectWhereYieldsOnlyWhatItKeeps)
{
    // Returning true without writing out keeps the default empty optional. "a" writes 1 but
    // returns false, so it is dropped.
    auto kept = counting<std::string>({"a", "bb", "ccc"})
                    ->select_where<std::optional<size_t>>([](const std::string& text, std::optional<size_t>& out) {
                        if (text.size() == 2)
                            return true; // kept without a value
                        out = text.size();
                        return text.size() == 3;
                    });
    EXPECT_EQ(via_tracker(kept), (std::vector<std::optional<size_t>>{std::nullopt, 3}));
}

// The counter restarts at zero for each new tracker, so both passes give the same pairs.
TEST(LazyOperations, PositionsCountFromZeroInEveryPass)
{
    auto positions = counting<std::string>({"a", "b", "c"})->with_positions();
    const std::vector<PositionItemPair<std::string>> expected = {{0, "a"}, {1, "b"}, {2, "c"}};
    EXPECT_EQ(via_tracker(positions), expected);
    EXPECT_EQ(via_tracker(positions), expected);
}
