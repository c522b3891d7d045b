/*
 * Checks that operations on a sticky string view give a new view of the same class and read their
 * source lazily. It covers re-pointing a view with wrap and set_inner. It also covers reaching the
 * plain enumerable operations, and logging when a null sequence is passed. The last test runs
 * order_by with a lambda comparison on several view types.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "LogCapture.hpp"

#include <type_traits>

using namespace Quorvale;
using QuorvaleTests::counting;

namespace {

// Accepts only string elements; where, skip, reverse and take on it return this class.
class Texts : public StickyProxyPromotion<Texts, std::string> {
public:
    QUORVALE_TYPE("Texts", StickyProxyPromotion<Texts, std::string>)

    bool can_wrap(const Type& elements) override { return elements == type_of<std::string>(); }
};

std::vector<std::string> read(Enumerable<std::string>& sequence)
{
    std::vector<std::string> items;
    sequence.iterate([&](const std::string& item) { items.push_back(item); });
    return items;
}

} // namespace

TEST(Sticky, OperatorsOnAViewGiveViewsOfTheSameClass)
{
    auto source = counting<std::string>({"a", "bb", "c"});
    auto view = source->promote_to<Texts>();
    // Building the filtered view reads nothing; one full read then reads all three source
    // elements.
    auto longer = view->where([](const std::string& s) { return s.size() > 1; });
    static_assert(std::is_same_v<decltype(longer), std::shared_ptr<Texts>>);
    EXPECT_NE(longer, view);
    EXPECT_EQ(source->reads, 0);
    EXPECT_EQ(read(*longer), std::vector<std::string>{"bb"});
    EXPECT_EQ(source->reads, 3);

    // The result keeps the sequence that was inner when it was built.
    view->set_inner(counting<std::string>({"zz"}));
    EXPECT_EQ(read(*longer), std::vector<std::string>{"bb"});
    EXPECT_EQ(read(*view->where([](const std::string& s) { return s.size() > 1; })),
              std::vector<std::string>{"zz"});

    // Skipping past the end gives an empty view, not null.
    auto past_the_end = view->skip(5);
    ASSERT_NE(past_the_end, nullptr);
    EXPECT_EQ(read(*past_the_end), std::vector<std::string>{});
    EXPECT_EQ(read(*view->reverse()->take(1)), std::vector<std::string>{"zz"});

    // The plain operations stay reachable.
    auto plain = view->as_enumerable()->where([](const std::string&) { return true; });
    EXPECT_EQ(plain->get_type().name(), "QuorvaleModifiersFilter");
}

TEST(Sticky, WrapRepointsTheSameViewAndConcatNeedsASequence)
{
    auto view = std::make_shared<Texts>();
    // wrap returns the same view each time, re-pointed at the latest sequence.
    auto first = view->wrap(counting<std::string>({"a"}));
    auto second = view->wrap(counting<std::string>({"b"}));
    EXPECT_EQ(first, second);
    EXPECT_EQ(read(*view), std::vector<std::string>{"b"});

    QuorvaleTests::LogCapture log;
    // A null sequence logs and leaves the view still reading "b".
    EXPECT_EQ(view->wrap(nullptr), nullptr);
    EXPECT_EQ(read(*view), std::vector<std::string>{"b"});
    EXPECT_EQ(view->concat(nullptr), nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Quorvale::StickyProxyPromotion::wrap: assertion 'enumerable != NULL' failed",
                             "Quorvale::Sticky::concat: assertion 'other != NULL' failed",
                         }));
}

TEST(Sticky, OrderingTakesALambdaComparisonOnEveryView)
{
    // Returns a positive number when a is smaller, so larger values sort first. For example,
    // comparing 2 with 3 gives 1, which puts 2 after 3.
    auto descending = [](const int& a, const int& b) { return b - a; };

    auto bytes = DataStructures::ByteBuffer::new_from_byte_array(std::vector<uint8_t>{2, 3, 1});
    auto by_byte = [](const uint8_t& b) { return int{b}; };
    EXPECT_EQ(bytes->order_by(by_byte, descending)->to_bytes(), (std::vector<uint8_t>{3, 2, 1}));
    // order_by_descending reverses what the comparison gives, so the bytes come out ascending as 1
    // 2 3.
    EXPECT_EQ(bytes->order_by_descending(by_byte, descending)->to_bytes(), (std::vector<uint8_t>{1, 2, 3}));

    auto attempts = counting<int>({2, 3, 1})->attempt_select([](const int& x) { return x; });
    auto by_result = [](const Attempt<int>& attempt) { return *attempt.result(); };
    auto ordered_attempts = attempts->order_by(by_result, descending);
    // Ordering attempts returns an Attempts view, which the static_assert requires at compile
    // time.
    static_assert(std::is_same_v<decltype(ordered_attempts), std::shared_ptr<Attempts<int>>>);
    EXPECT_EQ(ordered_attempts->to_array(), (std::vector<int>{3, 2, 1}));

    auto elements = counting<int>({2, 3, 1})->to_elements();
    auto by_value = [](const std::shared_ptr<Element>& element) { return element->as<int>(); };
    std::shared_ptr<Elements> ordered_elements = elements->order_by_descending(by_value, descending);
    EXPECT_EQ(ordered_elements->elements_as<int>()->to_array(), (std::vector<int>{1, 2, 3}));

    auto texts = counting<std::string>({"bb", "a", "ccc"})->promote_to<Texts>();
    auto by_size = [](const std::string& text) { return static_cast<int>(text.size()); };
    // Sizes 3, 2, 1 under the descending comparison give the longest text first.
    EXPECT_EQ(read(*texts->order_by(by_size, descending)), (std::vector<std::string>{"ccc", "bb", "a"}));
}
