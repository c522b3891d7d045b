#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "LogCapture.hpp"

using namespace Quorvale;
using QuorvaleTests::counting;

namespace {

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
    auto first = view->wrap(counting<std::string>({"a"}));
    auto second = view->wrap(counting<std::string>({"b"}));
    EXPECT_EQ(first, second);
    EXPECT_EQ(read(*view), std::vector<std::string>{"b"});

    QuorvaleTests::LogCapture log;
    EXPECT_EQ(view->wrap(nullptr), nullptr);
    EXPECT_EQ(read(*view), std::vector<std::string>{"b"});
    EXPECT_EQ(view->concat(nullptr), nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Quorvale::StickyProxyPromotion::wrap: assertion 'enumerable != NULL' failed",
                             "Quorvale::Sticky::concat: assertion 'other != NULL' failed",
                         }));
}
