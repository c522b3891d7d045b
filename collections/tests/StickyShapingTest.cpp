/*
 * Checks that shaping and set operations called on a sticky view return a view of the same class.
 * The check covers a custom string view, binary data, element series and attempts. Each row
 * applies one operation, and check_rows requires the result to have the expected type name.
 * Building the result must read nothing from the counting source. The rows compare the text a full
 * read gives with the expected text. A last test passes null as the other sequence and checks that
 * each operation returns null and logs once.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "LogCapture.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Quorvale;
using QuorvaleTests::counting;

namespace {

// A view that accepts only string elements; the rows below expect its operations to return this
// same class.
class Words : public StickyProxyPromotion<Words, std::string> {
public:
    QUORVALE_TYPE("Words", StickyProxyPromotion<Words, std::string>)

    bool can_wrap(const Type& elements) override { return elements == type_of<std::string>(); }
};

using ElementPtr = std::shared_ptr<Element>;

// A type-keeping operation of a view and what one pass of its result gives, as text.
template <class View> struct Row {
    const char* name;
    std::function<std::shared_ptr<View>()> apply; // must give the view's own type
    std::string expected;
    bool any_order = false; // the elements come in a hash set's order: compare them sorted
};

// Every row gives a view of `type_name` without reading the source, then the expected
// elements.
template <class View, class Source>
void check_rows(const std::vector<Row<View>>& rows, const std::shared_ptr<Source>& source, const char* type_name,
                const std::function<std::string(View&)>& read)
{
    // For each row the source's read counter is reset to zero before the operation is applied, so
    // the later check shows that building the view did not read the source.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        source->reads = 0;
        auto result = row.apply();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->get_type().name(), type_name);
        EXPECT_EQ(source->reads, 0);
        std::string text = read(*result);
        // Sorting the characters makes hash-set order irrelevant: for example, "Cabcd" comes first
        // as 'C' because capitals sort before lowercase.
        if (row.any_order)
            std::sort(text.begin(), text.end());
        EXPECT_EQ(text, row.expected);
    }
}

std::string concatenated(Enumerable<std::string>& words)
{
    std::string text;
    words.iterate([&](const std::string& word) { text += word; });
    return text;
}

} // namespace

TEST(StickyShaping, ViewsKeepTheirTypeThroughEveryShapingAndSetOperation)
{
    // The view reads a, b, a, c and the other sequence reads C, d. Interleaving alternates a C b d
    // and then adds the remaining a c. Every word has length 1, so distinct_by size keeps only
    // "a".
    auto source = counting<std::string>({"a", "b", "a", "c"});
    auto view = source->promote_to<Words>();
    auto other = counting<std::string>({"C", "d"});
    auto same = [](const std::string& w) { return w; };
    // Maps "C" to "c", so the _by rows treat "C" and "c" as one key. That gives combine_by "abcd",
    // common_by "c" and exclude_by "aba".
    auto lower = [](const std::string& w) { return std::string(1, static_cast<char>(std::tolower(w[0]))); };
    auto equal = [](const std::string& a, const std::string& b) { return a == b; };
    // Hashes on the first character code; equal strings always hash alike, which is what combine
    // needs.
    auto hash = [](const std::string& w) { return static_cast<uint32_t>(w[0]); };
    using W = Words;
    const std::vector<Row<W>> rows = {
        {"cycle", [&] { return view->cycle(2); }, "abacabac"},
        {"interleave", [&] { return view->interleave(other); }, "aCbdac"},
        {"distinct", [&] { return view->distinct(); }, "abc"},
        {"distinct with an equality", [&] { return view->distinct(equal); }, "abc"},
        {"distinct_by", [&] { return view->distinct_by([](const std::string& w) { return w.size(); }); }, "a"},
        {"combine", [&] { return view->combine(other, hash, equal); }, "abcCd"},
        {"combine_by", [&] { return view->combine_by(other, lower); }, "abcd"},
        {"common", [&] { return view->common(other); }, ""},
        {"common_by", [&] { return view->common_by(other, lower); }, "c"},
        {"exclude", [&] { return view->exclude(other); }, "abac"},
        {"exclude_by", [&] { return view->exclude_by(other, lower, nullptr, equal); }, "aba"},
        {"non_common", [&] { return view->non_common(other); }, "Cabcd", true},
        {"non_common_by", [&] { return view->non_common_by(other, same); }, "Cabcd", true},
    };
    check_rows<W>(rows, source, "Words", [](W& words) { return concatenated(words); });
}

TEST(StickyShaping, BinaryDataElementsAndAttemptsStayWhatTheyAre)
{
    // to_hex writes two digits per byte. The bytes are 1 2 2 3 and the buffer holds 3 4. For
    // exclude_by, the halves are 0 1 1 1 against 1 2, so only byte 1 stays.
    auto bytes = counting<uint8_t>({1, 2, 2, 3});
    auto data = bytes->promote_to<BinaryData>();
    auto more = std::make_shared<DataStructures::ByteBuffer>(std::vector<uint8_t>{3, 4});
    auto half = [](const uint8_t& b) { return b / 2; };
    const std::vector<Row<BinaryData>> byte_rows = {
        {"distinct", [&] { return data->distinct(); }, "010203"},
        {"cycle", [&] { return data->cycle(2); }, "0102020301020203"},
        {"interleave", [&] { return data->interleave(more); }, "010302040203"},
        {"combine", [&] { return data->combine(more); }, "01020304"},
        {"exclude_by", [&] { return data->exclude_by(more, half); }, "01"},
        // Small bytes hash to their own slots: ascending.
        {"non_common", [&] { return data->non_common(more); }, "010204"},
    };
    check_rows<BinaryData>(byte_rows, bytes, "QuorvaleBinaryDataPromotionImplementation",
                           [](BinaryData& result) { return result.to_hex(); });
    // A byte buffer's own operators give binary data too.
    std::shared_ptr<BinaryData> from_buffer = more->cycle(2);
    EXPECT_EQ(from_buffer->to_hex(), "03040304");

    std::vector<ElementPtr> items;
    for (int n : {4, 5, 4})
        items.push_back(std::make_shared<NativeElement<int>>(n));
    auto elements = counting<ElementPtr>(items);
    auto series = std::make_shared<ElementSeries>();
    series->add(items[1]);
    // Uses the wrapped int as the key, so two separate elements holding 4 count as equal.
    auto number = [](const ElementPtr& e) { return e->as<int>(); };
    auto read_elements = [](Elements& result) {
        std::string text;
        result.iterate([&](const ElementPtr& e) { text += std::to_string(e->as<int>()); });
        return text;
    };
    // The series holds only the 5. Interleaving with 4 5 4 gives 5 4 5 4, and combining then
    // taking distinct numbers gives 5 4.
    const std::vector<Row<Elements>> element_rows = {
        {"interleave", [&] { return series->interleave(elements); }, "5454"},
        {"cycle", [&] { return series->cycle(3); }, "555"},
        {"distinct_by", [&] { return series->combine(elements)->distinct_by(number); }, "54"},
        {"common_by", [&] { return series->common_by(elements, number); }, "5"},
    };
    check_rows<Elements>(element_rows, elements, "QuorvaleElementsView", read_elements);

    // Three successful attempts whose results are 1, 2, 1. Excluding by the first record's result
    // (1) leaves only 2.
    auto records = counting<Attempt<int>>(
        {Attempt<int>::successful(1), Attempt<int>::successful(2), Attempt<int>::successful(1)});
    auto attempts = records->promote_to<Attempts<int>>();
    auto result = [](const Attempt<int>& attempt) { return attempt.result().value_or(0); };
    auto read_attempts = [](Attempts<int>& view) {
        std::string text;
        for (int n : view.to_array())
            text += std::to_string(n);
        return text;
    };
    const std::vector<Row<Attempts<int>>> attempt_rows = {
        {"cycle", [&] { return attempts->cycle(2); }, "121121"},
        {"distinct_by", [&] { return attempts->distinct_by(result); }, "12"},
        {"interleave", [&] { return attempts->interleave(records); }, "112211"},
        {"exclude_by", [&] { return attempts->exclude_by(records->take(1), result); }, "2"},
    };
    check_rows<Attempts<int>>(attempt_rows, records, "QuorvaleAttempts", read_attempts);
}

TEST(StickyShaping, OperationsWithoutTheOtherSequenceLogAndGiveNothing)
{
    auto view = counting<std::string>({"a"})->promote_to<Words>();
    auto same = [](const std::string& w) { return w; };
    QuorvaleTests::LogCapture log;
    // Each of the nine calls returns null and logs one line in call order, prefixed with the
    // Sticky operation name.
    EXPECT_EQ(view->interleave(nullptr), nullptr);
    EXPECT_EQ(view->combine(nullptr), nullptr);
    EXPECT_EQ(view->combine_by(nullptr, same), nullptr);
    EXPECT_EQ(view->common(nullptr), nullptr);
    EXPECT_EQ(view->common_by(nullptr, same), nullptr);
    EXPECT_EQ(view->exclude(nullptr), nullptr);
    EXPECT_EQ(view->exclude_by(nullptr, same), nullptr);
    EXPECT_EQ(view->non_common(nullptr), nullptr);
    EXPECT_EQ(view->non_common_by(nullptr, same), nullptr);
    std::vector<std::string> expected;
    for (const char* name : {"interleave", "combine", "combine_by", "common", "common_by", "exclude", "exclude_by",
                             "non_common", "non_common_by"})
        expected.push_back(std::string("Quorvale::Sticky::") + name + ": assertion 'other != NULL' failed");
    EXPECT_EQ(log.lines, expected);
}
