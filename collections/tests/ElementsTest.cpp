/*
 * Tests turning sequences into sequences of Element wrappers and back through to_elements,
 * elements_as and assert_elements_as. It also covers converting a sequence element to Elements,
 * the lazy views that type-keeping operators give on an ElementSeries, and promotion. Helpers wrap
 * a value in a NativeElement, read a sequence fully through iterate and fill an ElementSeries by
 * add. Run-time type names tell series, views and plain sequences apart in the checks.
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

using ElementPtr = std::shared_ptr<Element>;

// The element is declared as exactly T, so native<std::string>("x") holds text rather than a const
// char*.
template <class T> ElementPtr native(T value) { return std::make_shared<NativeElement<T>>(std::move(value)); }

template <class T> std::vector<T> read(Enumerable<T>& sequence)
{
    std::vector<T> items;
    // iterate visits every item, so a lazy sequence is fully evaluated here, and a conversion that
    // ends the process does so inside this call.
    sequence.iterate([&](const T& item) { items.push_back(item); });
    return items;
}

std::shared_ptr<ElementSeries> series_of(const std::vector<ElementPtr>& elements)
{
    auto series = std::make_shared<ElementSeries>();
    for (const auto& element : elements)
        series->add(element);
    return series;
}

} // namespace

TEST(ToElements, WrapsPlainValuesAndKeepsElements)
{
    // Plain ints are wrapped one per item into an element series; a sequence that already holds
    // elements passes the same element pointers through.
    auto numbers = counting<int>({4, 5})->to_elements();
    EXPECT_EQ(numbers->get_type().name(), "QuorvaleElementSeries");
    auto items = read(*numbers);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->type_name(), "gint");
    EXPECT_EQ(items[1]->as<int>(), 5);

    auto element = native<std::string>("x");
    auto same = counting<ElementPtr>({element})->to_elements();
    EXPECT_EQ(read(*same), std::vector<ElementPtr>{element});
}

TEST(Elements, ElementsAsGivesTheValuesThatConvert)
{
    auto elements = series_of({native(1), native<std::string>("x"), std::make_shared<NullElement>(), native(2)});
    auto numbers = elements->elements_as<int>();
    // elements_as drops elements that do not convert, such as the text among the ints, while the
    // NullElement converts to every type and gives 0 and "" in its place.
    EXPECT_EQ(read(*numbers), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(read(*elements->elements_as<std::string>()), (std::vector<std::string>{"x", ""}));
}

TEST(ElementsDeathTest, AssertElementsAsEndsTheProcessWhenItMeetsAValueThatDoesNotConvert)
{
    auto elements = series_of({native(1), native<std::string>("x")});
    auto numbers = elements->assert_elements_as<int>();
    // first stops at the int 1, so only the full read reaches "x"; the conversion runs while
    // reading, not when assert_elements_as is called.
    EXPECT_EQ(numbers->first(), 1);
    EXPECT_DEATH(read(*numbers), "Element.assert_as<gint> failed: Could not get QuorvaleNativeElement as type gint.");
}

TEST(Elements, ASequenceElementConvertsToANewElementSeriesEachTime)
{
    std::shared_ptr<Enumerable<int>> numbers = counting<int>({7, 8});
    auto element = native(numbers);
    EXPECT_TRUE(element->assignable_to<std::shared_ptr<Elements>>());
    auto first = element->as<std::shared_ptr<Elements>>();
    auto second = element->as<std::shared_ptr<Elements>>();
    // Each conversion builds a new series over the sequence, so the two results differ, yet asking
    // for the declared type still gives back the very sequence.
    EXPECT_NE(first, second);
    auto values = read(*first->elements_as<int>());
    EXPECT_EQ(values, (std::vector<int>{7, 8}));
    EXPECT_EQ(element->as<std::shared_ptr<Enumerable<int>>>(), numbers);

    // Declared as an object, the sequence is only an object.
    auto as_object = native(std::static_pointer_cast<Object>(numbers));
    EXPECT_FALSE(as_object->assignable_to<std::shared_ptr<Elements>>());
    expect_error<ElementError>([&] { as_object->as<std::shared_ptr<Elements>>(); },
                               ElementError::Code::INVALID_CONVERSION,
                               "Could not convert from GObject to QuorvaleElements.");
    expect_error<ElementError>([&] { as_object->as<std::shared_ptr<QuorvaleTests::CountingSource<int>>>(); },
                               ElementError::Code::INVALID_CONVERSION,
                               "Could not convert from GObject to CountingSource.");
}

TEST(ElementSeries, TypeKeepingOperatorsGiveLazyElementSequences)
{
    auto series = series_of({native(1), native(2), native(3)});
    // The view is lazy, so the 4 added after it is built is seen: 1, 2, 3, 4 without 2 is reversed
    // to 4, 3, 1, and take(5) keeps all three.
    std::shared_ptr<Elements> view = series->where([](const ElementPtr& e) { return e->as<int>() != 2; })->reverse()->take(5);
    EXPECT_EQ(view->get_type().name(), "QuorvaleElementsView");
    series->add(native(4));
    EXPECT_EQ(read(*view->elements_as<int>()), (std::vector<int>{4, 3, 1}));

    // Every type-keeping operator gives elements; none ends the process.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Elements>()> apply;
        uint32_t count;
    };
    // Counts are taken after 4 was added: skip(1) leaves 3, and concat and prefix_with each add
    // one for 5.
    const std::vector<Case> cases = {
        {"seal", [&] { return series->seal(); }, 4},
        {"cache", [&] { return series->cache(); }, 4},
        {"skip", [&] { return series->skip(1); }, 3},
        {"concat", [&] { return series->concat(counting<ElementPtr>({native(5)})); }, 5},
        {"prefix_with", [&] { return series->prefix_with(std::make_shared<NullElement>(), 1); }, 5},
        {"order_by", [&] { return series->order_by([](const ElementPtr& e) { return -e->as<int>(); }); }, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = c.apply();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->count(), c.count);
        // The view's own type-keeping operators give views again.
        EXPECT_EQ(result->skip(0)->get_type().name(), "QuorvaleElementsView");
    }

    // A result that is a sequence of elements already is given back as it is.
    EXPECT_EQ(series->adhere(series), series);
}

TEST(ElementSeries, APlainSequenceOfElementsIsNoElementsViewWithoutARegisteredOne)
{
    // A counting sequence of elements cannot be promoted to Elements, and promote_to throws
    // PromotionError with INVALID_PROMOTION_TYPE.
    expect_error<PromotionError>([] { counting<ElementPtr>({native(9)})->promote_to<Elements>(); },
                                 PromotionError::Code::INVALID_PROMOTION_TYPE,
                                 "Promotion type QuorvaleElements is not instansiatable.");
}
