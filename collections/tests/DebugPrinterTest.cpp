/*
 * Tests the exact text the debug printer produces when it describes, dumps and traces sequences,
 * both plain and coloured. A Recorder collects each piece the printer hands its output delegate,
 * so expectations compare whole pieces in order. shown_sequences builds three sample pipelines
 * together with their expected tree lines and element texts, and the first test checks debug_type
 * and debug_dump against them in both formats. Other tests cover single description lines, writing
 * through GLib's printerr handler when no delegate is given, trace line layouts, and missing
 * arguments that are logged and write nothing. The last tests check which object debug_type and
 * debug_trace hand back, so a chain can continue through them.
 */
#include <gtest/gtest.h>

#include <glib.h>

#include "CountingSource.hpp"
#include "LogCapture.hpp"

using namespace Quorvale;
using QuorvaleTests::counting;
using QuorvaleTests::LogCapture;
using Pieces = std::vector<std::string>;

namespace {

// What the printer hands its output delegate, one entry per call.
struct Recorder {
    Pieces pieces;
    DebugOutputDelegate output()
    {
        // The delegate captures this, so the Recorder must outlive every call. Each test keeps its
        // Recorder alive for the whole check.
        return [this](const std::string& piece) { pieces.push_back(piece); };
    }
};

// Builds the coloured form expected from the printer: the colour prefix, the text, then the
// closing sequence. Empty text still gets both, which is why expectations contain grey("")
// segments.
std::string paint(const char* colour, const std::string& text) { return colour + text + "\x1b[0m"; }
std::string grey(const std::string& text) { return paint("\x1b[90m", text); }
std::string white(const std::string& text) { return paint("\x1b[97m", text); }
std::string green(const std::string& text) { return paint("\x1b[92m", text); }
std::string cyan(const std::string& text) { return paint("\x1b[96m", text); }
std::string yellow(const std::string& text) { return paint("\x1b[93m", text); }
std::string magenta(const std::string& text) { return paint("\x1b[95m", text); }

// Fills a library Vector one item at a time, giving an IN_MEMORY source whose count is known.
std::shared_ptr<DataStructures::Vector<int>> vector_of(std::vector<int> items)
{
    auto vector = std::make_shared<DataStructures::Vector<int>>();
    for (int item : items)
        vector->add(item);
    return vector;
}

// 0, 1, 2, … without end, from the library's generator.
std::shared_ptr<Enumerable<int>> endless()
{
    // next lives inside the lambda, so each endless() call starts again at 0. A single instance,
    // however, keeps counting across every pass over it.
    return iterate_on<int>([next = 0]() mutable { return Generators::GeneratorResult<int>::item(next++); });
}

std::shared_ptr<BinaryData> view_over_sealed_bytes()
{
    // A two-byte buffer, sealed and then wrapped in a promotion view, gives a three-level PROXY,
    // PROXY, IN_MEMORY tree whose elements print as 7 and 200.
    auto bytes = std::make_shared<DataStructures::ByteBuffer>(std::vector<uint8_t>{7, 200});
    auto view = std::make_shared<BinaryDataPromotionImplementation>();
    view->wrap(bytes->as_enumerable()->seal());
    return view;
}

// A sequence shown by the printer: its tree lines plain and coloured, and the texts of
// its elements.
struct Shown {
    const char* name;
    // dump and type hide the sequence's static type, so pipelines with different element types fit
    // one list.
    std::function<void(const std::string&, const DebugOutputDelegate&, bool)> dump;
    std::function<void(const std::string&, const DebugOutputDelegate&, bool)> type;
    // One piece per tree line, outermost first, in plain and in coloured form.
    Pieces tree_plain;
    Pieces tree_coloured;
    Pieces elements;
};

template <class S> Shown shown(const char* name, std::shared_ptr<S> sequence, Pieces plain, Pieces coloured,
                               Pieces elements)
{
    return Shown{name,
                 [sequence](const std::string& message, const DebugOutputDelegate& out, bool formatting) {
                     // A null stringifier leaves element texts to the printer's default, which
                     // prints the numbers as they are.
                     sequence->debug_dump(message, nullptr, out, formatting);
                 },
                 [sequence](const std::string& message, const DebugOutputDelegate& out, bool formatting) {
                     sequence->debug_type(message, out, formatting);
                 },
                 std::move(plain), std::move(coloured), std::move(elements)};
}

std::vector<Shown> shown_sequences()
{
    // The filter keeps 2, 4 and 6, and the transform makes them 20, 40 and 60. take(2) stops after
    // 20 and 40.
    auto chain = vector_of({1, 2, 3, 4, 5, 6})->where([](int x) { return x % 2 == 0; })->select([](int x) {
        return x * 10;
    });
    // Tree lines indent two spaces per level. A line with sources ends in ", sources from:" and
    // the leaf ends in a period. A count appears only where the sequence reports one, which is why
    // the computed levels carry no number.
    return {
        shown("three operators over a vector", chain->take(2),
              {"COMPUTED Enumerable QuorvaleModifiersTake with gint elements, sources from:\n",
               "  COMPUTED Enumerable QuorvaleModifiersTransform with gint elements, sources from:\n",
               "    COMPUTED Enumerable QuorvaleModifiersFilter with gint elements, sources from:\n",
               "      IN_MEMORY Enumerable QuorvaleDataStructuresVector with 6 gint elements conforms to Lot, "
               "AddressableCollection.\n"},
              {grey("") + cyan("COMPUTED") + grey(" Enumerable ") + green("QuorvaleModifiersTake") + grey(" with ") +
                   green("gint") + grey(" elements") + grey(", sources from:") + "\n",
               grey("  ") + cyan("COMPUTED") + grey(" Enumerable ") + green("QuorvaleModifiersTransform") +
                   grey(" with ") + green("gint") + grey(" elements") + grey(", sources from:") + "\n",
               grey("    ") + cyan("COMPUTED") + grey(" Enumerable ") + green("QuorvaleModifiersFilter") +
                   grey(" with ") + green("gint") + grey(" elements") + grey(", sources from:") + "\n",
               grey("      ") + cyan("IN_MEMORY") + grey(" Enumerable ") + green("QuorvaleDataStructuresVector") +
                   grey(" with ") + yellow("6 ") + green("gint") + grey(" elements") + grey(" conforms to ") +
                   magenta("Lot") + grey(", ") + magenta("AddressableCollection") + grey(".") + "\n"},
              {"20", "40"}),
        shown("a view over a proxy", view_over_sealed_bytes(),
              {"PROXY Enumerable QuorvaleBinaryDataPromotionImplementation with 2 guchar elements conforms to "
               "Promotion, sources from:\n",
               "  PROXY Enumerable QuorvaleModifiersSealed with 2 guchar elements, sources from:\n",
               "    IN_MEMORY Enumerable QuorvaleDataStructuresByteBuffer with 2 guchar elements conforms to Lot, "
               "Addressable.\n"},
              {grey("") + cyan("PROXY") + grey(" Enumerable ") + green("QuorvaleBinaryDataPromotionImplementation") +
                   grey(" with ") + yellow("2 ") + green("guchar") + grey(" elements") + grey(" conforms to ") +
                   magenta("Promotion") + grey(", sources from:") + "\n",
               grey("  ") + cyan("PROXY") + grey(" Enumerable ") + green("QuorvaleModifiersSealed") + grey(" with ") +
                   yellow("2 ") + green("guchar") + grey(" elements") + grey(", sources from:") + "\n",
               grey("    ") + cyan("IN_MEMORY") + grey(" Enumerable ") + green("QuorvaleDataStructuresByteBuffer") +
                   grey(" with ") + yellow("2 ") + green("guchar") + grey(" elements") + grey(" conforms to ") +
                   magenta("Lot") + grey(", ") + magenta("Addressable") + grey(".") + "\n"},
              {"7", "200"}),
        shown("an endless source, read through take", endless()->take(3),
              {"COMPUTED Enumerable QuorvaleModifiersTake with gint elements, sources from:\n",
               "  COMPUTED Enumerable QuorvaleGeneratorsFunction with gint elements.\n"},
              {grey("") + cyan("COMPUTED") + grey(" Enumerable ") + green("QuorvaleModifiersTake") + grey(" with ") +
                   green("gint") + grey(" elements") + grey(", sources from:") + "\n",
               grey("  ") + cyan("COMPUTED") + grey(" Enumerable ") + green("QuorvaleGeneratorsFunction") +
                   grey(" with ") + green("gint") + grey(" elements") + grey(".") + "\n"},
              {"0", "1", "2"}),
    };
}

Pieces joined(Pieces first, const Pieces& second)
{
    // first is a copy taken by value, so the caller's list is never changed.
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

TEST(DebugPrinter, DumpsAndReportsExactly)
{
    for (bool formatting : {false, true}) {
        // Fresh sequences for each round: the endless generator is one shared stream.
        for (const auto& sequence : shown_sequences()) {
            SCOPED_TRACE(std::string(sequence.name) + (formatting ? ", coloured" : ", plain"));
            // The same sequences serve both formats. Only the expected tree changes.
            const Pieces& tree = formatting ? sequence.tree_coloured : sequence.tree_plain;

            Recorder type;
            sequence.type("types", type.output(), formatting);
            // A debug_type call writes one header piece starting with two blank lines, then one
            // piece per tree line.
            Pieces type_header{formatting ? "\n\n" + grey("Quorvale enumerable debug type: ") + white("types") + "\n"
                                          : "\n\nQuorvale enumerable debug type: types\n"};
            EXPECT_EQ(type.pieces, joined(type_header, tree));

            Recorder dump;
            sequence.dump("dumped", dump.output(), formatting);
            // The dump header differs from the type header only in the word "dump".
            Pieces expected{formatting ? "\n\n" + grey("Quorvale enumerable debug dump: ") + white("dumped") + "\n"
                                       : "\n\nQuorvale enumerable debug dump: dumped\n"};
            expected = joined(expected, tree);
            expected.push_back(formatting ? grey("\nBegin iterating enumerable:\n") : "\nBegin iterating enumerable:\n");
            for (size_t i = 0; i < sequence.elements.size(); ++i) {
                // Element lines are numbered from 0. For the first chain, element 0 gives "
                // 0:\t20\n" plain; coloured, the index part is grey and the value white.
                std::string index = " " + std::to_string(i) + ":\t";
                expected.push_back(formatting ? grey(index) + white(sequence.elements[i]) + "\n"
                                              : index + sequence.elements[i] + "\n");
            }
            // The end line comes even after the last element, so a dump of n elements has header +
            // tree + n + 2 pieces.
            expected.push_back(formatting ? grey("End of enumerable iteration and dump.\n")
                                          : "End of enumerable iteration and dump.\n");
            EXPECT_EQ(dump.pieces, expected);
        }
    }
}

TEST(DebugPrinter, TreeLinesNameCountsAndTheNotableInterfaces)
{
    auto hash_set = std::make_shared<DataStructures::HashSet<int>>();
    hash_set->add(4);
    // A description keeps its types by reference, as descriptors live for the program.
    static const Type nameless("", {});
    // "element" is singular only for a count of 1, while 0 and 3 take the plural. The interfaces
    // after "conforms to" vary by container. CountingSource conforms to none of them, so its line
    // ends right after "elements".
    const std::pair<std::shared_ptr<EnumerableInfo>, const char*> cases[] = {
        {vector_of({1, 2, 3})->get_info(),
         "IN_MEMORY Enumerable QuorvaleDataStructuresVector with 3 gint elements conforms to Lot, "
         "AddressableCollection.\n"},
        {vector_of({1})->get_info(),
         "IN_MEMORY Enumerable QuorvaleDataStructuresVector with 1 gint element conforms to Lot, "
         "AddressableCollection.\n"},
        {vector_of({})->get_info(),
         "IN_MEMORY Enumerable QuorvaleDataStructuresVector with 0 gint elements conforms to Lot, "
         "AddressableCollection.\n"},
        {hash_set->get_info(),
         "IN_MEMORY Enumerable QuorvaleDataStructuresHashSet with 1 gint element conforms to Lot, "
         "ReadOnlyCollection, Set.\n"},
        {std::make_shared<DataStructures::PropertyDictionary>()->get_info(),
         "IN_MEMORY Enumerable QuorvaleDataStructuresPropertyDictionary with 0 QuorvaleKeyValuePair elements conforms to "
         "Lot, ReadOnlyCollection, Associative, Properties.\n"},
        {std::make_shared<ElementSeries>()->get_info(),
         "IN_MEMORY Enumerable QuorvaleElementSeries with 0 QuorvaleElement elements conforms to Lot, "
         "Collection, Elements.\n"},
        {counting<int>({1, 2})->get_info(), "IN_MEMORY Enumerable CountingSource with gint elements.\n"},
        {std::make_shared<EnumerableInfo>(std::nullopt, type_of<int>(), nameless, EnumerableCategory::EXTERNAL,
                                          iterate_nothing<std::shared_ptr<EnumerableInfo>>(),
                                          iterate_nothing<std::shared_ptr<EnumerableInfo>>()),
         "EXTERNAL Enumerable gint with UNKNOWN elements.\n"},
    };
    for (const auto& [info, line] : cases) {
        SCOPED_TRACE(line);
        Recorder recorder;
        DebugPrinter::print_enumerable_information(info, "", recorder.output(), false);
        // None of these infos has sources, so formatting off gives exactly two pieces: the header
        // with an empty message and the single tree line.
        ASSERT_EQ(recorder.pieces.size(), 2u);
        EXPECT_EQ(recorder.pieces[0], "\n\nQuorvale enumerable debug type: \n");
        EXPECT_EQ(recorder.pieces[1], line);
    }
}

TEST(DebugPrinter, WritesToStandardErrorWithoutAnOutput)
{
    // written is static because the handler is a plain function pointer and cannot capture.
    static std::string written;
    written.clear();
    // g_set_printerr_handler returns the handler it replaces, which is restored right after so
    // later output goes where it did before.
    auto previous = g_set_printerr_handler([](const gchar* text) { written += text; });
    vector_of({5})->debug_type("to stderr");
    g_set_printerr_handler(previous);
    // With no delegate, debug_type writes through the printerr handler, and its default formatting
    // gives coloured text.
    EXPECT_EQ(written, "\n\n" + grey("Quorvale enumerable debug type: ") + white("to stderr") + "\n" + grey("") +
                           cyan("IN_MEMORY") + grey(" Enumerable ") + green("QuorvaleDataStructuresVector") +
                           grey(" with ") + yellow("1 ") + green("gint") + grey(" element") + grey(" conforms to ") +
                           magenta("Lot") + grey(", ") + magenta("AddressableCollection") + grey(".") + "\n");
}

TEST(DebugPrinter, TraceLinesAndMessages)
{
    struct Case {
        bool formatting;
        std::string message;
        std::string line;
        std::string note;
    };
    // A trace line is "[TRACE] ", the message and a space, the index, a tab and the text, so 7 and
    // "5" under "values" give "[TRACE] values 7:\t5\n". With an empty message the space goes too.
    // A note puts ": " after a non-empty message only.
    const Case cases[] = {
        {false, "values", "[TRACE] values 7:\t5\n", "[TRACE] values: get_info() called\n"},
        {false, "", "[TRACE] 7:\t5\n", "[TRACE] get_info() called\n"},
        {true, "values", grey("[TRACE] ") + white("values ") + yellow("7") + grey(":\t") + white("5") + "\n",
         grey("[TRACE] ") + white("values") + grey(": ") + grey("get_info() called") + "\n"},
        {true, "", grey("[TRACE] ") + white("") + yellow("7") + grey(":\t") + white("5") + "\n",
         grey("[TRACE] ") + white("") + grey("") + grey("get_info() called") + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("message '" + c.message + "'" + (c.formatting ? ", coloured" : ", plain"));
        Recorder recorder;
        DebugPrinter::print_trace(7, "5", c.message, recorder.output(), c.formatting);
        // Both calls write to one recorder, so the trace line must come first and the note second.
        DebugPrinter::print_trace_debug_message("get_info() called", c.message, recorder.output(), c.formatting);
        EXPECT_EQ(recorder.pieces, (Pieces{c.line, c.note}));
    }
}

TEST(DebugPrinter, MissingArgumentsAreLoggedAndWriteNothing)
{
    LogCapture log;
    Recorder recorder;
    // Each missing argument is refused with one logged assertion and no output.
    DebugPrinter::print_enumerable_information(nullptr, "m", recorder.output());
    DebugPrinter::print_trace_registration(nullptr, "m", recorder.output());
    DebugPrinter::print_enumerable_dump<int>(nullptr, nullptr, "m", recorder.output());
    // The trace factory gives null whether the input or its info is missing.
    EXPECT_EQ(TraceEnumerable<int>::create(nullptr, vector_of({})->get_info(), nullptr, "m", recorder.output(), false),
              nullptr);
    EXPECT_EQ(TraceEnumerable<int>::create(vector_of({}), nullptr, nullptr, "m", recorder.output(), false), nullptr);
    EXPECT_TRUE(recorder.pieces.empty());
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Quorvale::DebugPrinter::print_enumerable_information: assertion 'info != NULL' failed",
                             "Quorvale::DebugPrinter::print_trace_registration: assertion 'info != NULL' failed",
                             "Quorvale::DebugPrinter::print_enumerable_dump: assertion 'enumerable != NULL' failed",
                             "Quorvale::TraceEnumerable::create: assertion 'input != NULL' failed",
                             "Quorvale::TraceEnumerable::create: assertion 'info != NULL' failed",
                         }));
}

TEST(DebugPrinter, DumpOfAnEmptySequenceHasNoElementLines)
{
    Recorder recorder;
    // An empty sequence still gets the header, tree line, begin line and end line, with no element
    // lines between them.
    vector_of({})->debug_dump("none", nullptr, recorder.output(), false);
    EXPECT_EQ(recorder.pieces,
              (Pieces{"\n\nQuorvale enumerable debug dump: none\n",
                      "IN_MEMORY Enumerable QuorvaleDataStructuresVector with 0 gint elements conforms to Lot, "
                      "AddressableCollection.\n",
                      "\nBegin iterating enumerable:\n", "End of enumerable iteration and dump.\n"}));

    // A caller's stringifier names the elements.
    Recorder named;
    vector_of({3})->debug_dump("", [](const int& x) { return "#" + std::to_string(x); }, named.output(), false);
    // Piece 3 is the first element line, after the header, the tree line and the begin line. The
    // caller's stringifier text replaces the default.
    EXPECT_EQ(named.pieces.at(3), " 0:\t#3\n");
}

TEST(DebugType, GivesTheReceiverSoItCanStandInAChain)
{
    auto source = counting<int>({1, 2, 3, 4});
    Recorder recorder;
    auto same = source->debug_type("middle", recorder.output(), false);
    // debug_type hands back the receiver itself and reads no element, so reads stays 0.
    EXPECT_EQ(same.get(), static_cast<Enumerable<int>*>(source.get()));
    EXPECT_EQ(source->reads, 0);

    // Called mid-chain, debug_type describes the filter and passes it on, so the select still
    // applies: 2 and 4 become 3 and 5.
    auto even = source->where([](int x) { return x % 2 == 0; })->debug_type("evens", recorder.output(), false)->select(
        [](int x) { return x + 1; });
    EXPECT_EQ(even->to_array(), (std::vector<int>{3, 5}));
    // Pieces 0 and 1 come from the first call (header and CountingSource line). This call adds its
    // header as piece 2, so its filter line is piece 3.
    EXPECT_EQ(recorder.pieces.at(3), "COMPUTED Enumerable QuorvaleModifiersFilter with gint elements, sources from:\n");

    // A forwarding sequence describes and gives itself, not its inner sequence.
    auto sealed = source->seal();
    Recorder proxy;
    EXPECT_EQ(sealed->debug_type("sealed", proxy.output(), false), sealed);
    // Piece 1 is the Sealed line that follows the header.
    EXPECT_EQ(proxy.pieces.at(1), "PROXY Enumerable QuorvaleModifiersSealed with gint elements, sources from:\n");
}

TEST(DebugTrace, NumbersEveryElementReadAcrossPasses)
{
    auto source = vector_of({1, 2, 3});
    Recorder recorder;
    // Tracing numbers elements with a single counter that is never reset between passes.
    auto traced = source->debug_trace("values", nullptr, recorder.output(), false);
    // The registration is written when the trace is set up, before any pass.
    EXPECT_EQ(recorder.pieces,
              (Pieces{"\n\nQuorvale enumerable debug trace: values\n",
                      "IN_MEMORY Enumerable QuorvaleDataStructuresVector with 3 gint elements conforms to Lot, "
                      "AddressableCollection.\n",
                      "Trace registered, output will be printed when the enumerable is iterated.\n"}));
    recorder.pieces.clear();

    auto pipeline = traced->where([](int x) { return x != 2; })->select([](int x) { return x * 10; });
    EXPECT_EQ(pipeline->to_array(), (std::vector<int>{10, 30}));
    EXPECT_EQ(pipeline->to_array(), (std::vector<int>{10, 30}));
    // The trace sits below the filter, so 2 is traced although where drops it. The second pass
    // goes on from 3 to 5 instead of starting again at 0.
    EXPECT_EQ(recorder.pieces, (Pieces{"[TRACE] values 0:\t1\n", "[TRACE] values 1:\t2\n", "[TRACE] values 2:\t3\n",
                                       "[TRACE] values 3:\t1\n", "[TRACE] values 4:\t2\n", "[TRACE] values 5:\t3\n"}));

    // A second tracker goes on with the numbering too.
    recorder.pieces.clear();
    auto tracker = traced->get_tracker();
    tracker->has_next();
    // A tracker opened later continues the same count, so its first element is numbered 6.
    EXPECT_EQ(tracker->get_next(), 1);
    EXPECT_EQ(recorder.pieces, Pieces{"[TRACE] values 6:\t1\n"});
}

TEST(DebugTrace, WritesMessagesForCountsAndDescriptions)
{
    Recorder recorder;
    // With an empty message, lines drop the message part, and the stringifier turns 4 into "<4>".
    auto unknown = counting<int>({4, 5})->debug_trace("", [](const int& x) { return "<" + std::to_string(x) + ">"; },
                                                      recorder.output(), false);
    recorder.pieces.clear();
    // count() asks peek_count first, and reads only when the count is unknown.
    EXPECT_EQ(unknown->count(), 2u);
    EXPECT_EQ(recorder.pieces,
              (Pieces{"[TRACE] peek_count() returned value NULL\n", "[TRACE] 0:\t<4>\n", "[TRACE] 1:\t<5>\n"}));

    recorder.pieces.clear();
    auto known = vector_of({1, 2})->debug_trace("known", nullptr, recorder.output(), false);
    recorder.pieces.clear();
    // A vector knows its count, so count reads nothing and only one peek_count note appears.
    EXPECT_EQ(known->count(), 2u);
    auto info = known->get_info();
    // The info describes the trace itself as COMPUTED, while the count 2 comes from the source
    // underneath.
    EXPECT_EQ(info->get_category(), EnumerableCategory::COMPUTED);
    EXPECT_EQ(info->get_enumerable_type().name(), "QuorvaleTraceEnumerable");
    EXPECT_EQ(info->get_count(), 2u);
    // The note from get_info is followed by another peek_count note, which is how the info gets
    // its count of 2.
    EXPECT_EQ(recorder.pieces,
              (Pieces{"[TRACE] known: peek_count() returned value 2\n", "[TRACE] known: get_info() called\n",
                      "[TRACE] known: peek_count() returned value 2\n"}));
}

TEST(DebugTrace, ThroughATakeOfAnEndlessSourceReadsOnlyWhatIsTaken)
{
    Recorder recorder;
    auto traced = endless()->debug_trace("n", nullptr, recorder.output(), false);
    // The registration names the generator and gives no count.
    EXPECT_EQ(recorder.pieces.at(1), "COMPUTED Enumerable QuorvaleGeneratorsFunction with gint elements.\n");
    recorder.pieces.clear();
    EXPECT_EQ(traced->take(2)->to_array(), (std::vector<int>{0, 1}));
    // Collecting asks the count first, through take.
    EXPECT_EQ(recorder.pieces,
              (Pieces{"[TRACE] n: peek_count() returned value NULL\n", "[TRACE] n 0:\t0\n", "[TRACE] n 1:\t1\n"}));
}

TEST(DebugSticky, ViewsGiveThemselvesFromDebugTypeAndTraceInTheirOwnKind)
{
    Recorder recorder;
    auto view = view_over_sealed_bytes();
    // A view describes itself and hands itself back.
    EXPECT_EQ(view->debug_type("view", recorder.output(), false), view);
    // Four pieces: the header plus the three tree lines of the PROXY, PROXY, IN_MEMORY tree.
    EXPECT_EQ(recorder.pieces.size(), 4u);

    auto bytes = std::make_shared<DataStructures::ByteBuffer>(std::vector<uint8_t>{1, 2});
    // The buffer hands itself back as BinaryData, so the pointer is compared after the same cast.
    EXPECT_EQ(bytes->debug_type("bytes", recorder.output(), false).get(), static_cast<BinaryData*>(bytes.get()));

    auto attempts = counting<int>({1, 2})->attempt_select([](int x) { return x; });
    // The result is typed Attempts<int>, so debug_type keeps the attempt sequence's own type and
    // the chain can go on.
    std::shared_ptr<Attempts<int>> same = attempts->debug_type("attempts", recorder.output(), false);
    EXPECT_EQ(same, attempts);

    // The trace is a new view of the same kind over the view; lines come as it is read.
    recorder.pieces.clear();
    // The trace is again BinaryData, so binary operations such as to_hex remain available on it.
    std::shared_ptr<BinaryData> traced = view->debug_trace("trace", nullptr, recorder.output(), false);
    EXPECT_NE(traced, view);
    EXPECT_EQ(recorder.pieces.at(1),
              "PROXY Enumerable QuorvaleBinaryDataPromotionImplementation with 2 guchar elements conforms to "
              "Promotion, sources from:\n");
    recorder.pieces.clear();
    // 7 and 200 give the hex pairs 07 and c8, and each byte read through the trace writes one
    // numbered line.
    EXPECT_EQ(traced->to_hex(), "07c8");
    EXPECT_EQ(recorder.pieces, (Pieces{"[TRACE] trace 0:\t7\n", "[TRACE] trace 1:\t200\n"}));
}
