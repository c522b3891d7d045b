/*
 * Tests NativeElement, which holds a value of a declared C++ type, and NullElement, which holds
 * none. A conversion succeeds only to the declared type's own run-time type or, for objects, to
 * its class bases and interfaces. A failed conversion throws ElementError with INVALID_CONVERSION
 * and a message naming both type names, while the default and try forms give defaults or nullopt.
 * A small hierarchy supplies the object cases, and a death test checks assert_as.
 */
#include <gtest/gtest.h>

#include <Quorvale/Quorvale.hpp>

#include <functional>

using namespace Quorvale;

namespace {

class Named : public virtual Object {
public:
    QUORVALE_TYPE("Named", Object)
    virtual std::string name() = 0;
};

class Shape : public virtual Object {
public:
    QUORVALE_TYPE("Shape", Object)
};

// QUORVALE_TYPE lists Shape and Named as bases, so an element declared as Circle converts to both
// and has the type name "Circle".
class Circle : public Shape, public Named {
public:
    QUORVALE_TYPE("Circle", Shape, Named)
    std::string name() override { return "circle"; }
};

// Fails the test if convert returns; an exception of another type escapes to gtest, which reports
// the test as failed.
void expect_conversion_error(const std::function<void()>& convert, const std::string& message)
{
    try {
        convert();
        ADD_FAILURE() << "the conversion succeeded";
    } catch (const ElementError& error) {
        EXPECT_EQ(error.error_code(), ElementError::Code::INVALID_CONVERSION);
        EXPECT_EQ(error.domain(), "quorvale-element-error-quark");
        EXPECT_EQ(error.message(), message);
    }
}

} // namespace

TEST(NativeElement, HandsOutItsValueAsItsDeclaredTypeOnly)
{
    auto five = std::make_shared<NativeElement<int>>(5);
    EXPECT_FALSE(five->is_null());
    EXPECT_EQ(five->type(), &type_of<int>());
    EXPECT_EQ(five->type_name(), "gint");
    EXPECT_EQ(five->to_string(), "Element[gint]");
    EXPECT_EQ(five->as<int>(), 5);
    EXPECT_EQ(five->assert_as<int>(), 5);
    // For a failed conversion, as_or_default gives 0 and try_get_as gives nullopt, where as
    // throws.
    EXPECT_EQ(five->as_or_default<int64_t>(), 0);
    EXPECT_EQ(five->try_get_as<int64_t>(), std::nullopt);
    expect_conversion_error([&] { five->as<int64_t>(); }, "Could not convert from gint to gint64.");
    expect_conversion_error([&] { five->as<std::string>(); }, "Could not convert from gint to gchararray.");
}

TEST(NativeElement, ConvertsWithoutWideningOrTextConversion)
{
    struct Case {
        const char* name;
        std::shared_ptr<Element> element;
        std::function<bool(Element&)> converts;
        bool expected;
    };
    auto text = std::make_shared<NativeElement<std::string>>("5");
    // int 1 converts only to int: no signed to unsigned change, no widening, no float to double
    // and no parsing of the text "5".
    const std::vector<Case> cases = {
        {"int as int", std::make_shared<NativeElement<int>>(1), [](Element& e) { return e.try_get_as<int>() == 1; }, true},
        {"int as unsigned", std::make_shared<NativeElement<int>>(1), [](Element& e) { return e.try_get_as<unsigned>().has_value(); }, false},
        {"int as double", std::make_shared<NativeElement<int>>(1), [](Element& e) { return e.try_get_as<double>().has_value(); }, false},
        {"float as double", std::make_shared<NativeElement<float>>(1.5f), [](Element& e) { return e.try_get_as<double>().has_value(); }, false},
        {"text as text", text, [](Element& e) { return e.try_get_as<std::string>() == "5"; }, true},
        {"text as int", text, [](Element& e) { return e.try_get_as<int>().has_value(); }, false},
        // long and long long are one run-time type, gint64.
        {"long as long long", std::make_shared<NativeElement<long>>(7), [](Element& e) { return e.try_get_as<long long>() == 7; }, true},
        {"long long as long", std::make_shared<NativeElement<long long>>(-7), [](Element& e) { return e.try_get_as<long>() == -7; }, true},
        {"gint64 as gint", std::make_shared<NativeElement<int64_t>>(7), [](Element& e) { return e.try_get_as<int>().has_value(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.converts(*c.element), c.expected);
    }
}

TEST(NativeElement, AnObjectConvertsToItsClassBasesAndInterfaces)
{
    auto circle = std::make_shared<Circle>();
    // The element is declared as shared_ptr<Circle>, so its conversions follow Circle's bases.
    auto element = std::make_shared<NativeElement<std::shared_ptr<Circle>>>(circle);
    EXPECT_TRUE(element->is<Object>());
    EXPECT_TRUE(element->assignable_to<std::shared_ptr<Named>>());
    EXPECT_EQ(element->type_name(), "Circle");

    auto as_object = element->as<std::shared_ptr<Object>>();
    EXPECT_EQ(as_object.get(), static_cast<Object*>(circle.get()));
    auto as_named = element->as<std::shared_ptr<Named>>();
    EXPECT_EQ(as_named->name(), "circle");
    EXPECT_EQ(element->as<std::shared_ptr<Shape>>().get(), static_cast<Shape*>(circle.get()));
    // The four owners expected are circle, the element, as_object and as_named; the Shape pointer
    // from the line before was a temporary and is already gone.
    EXPECT_EQ(circle.use_count(), 4);
    EXPECT_FALSE(element->is<Enumerable<int>>());
    expect_conversion_error([&] { element->as<int>(); }, "Could not convert from Circle to gint.");
}

TEST(NativeElement, TheDeclaredTypeDecidesNotTheHeldClass)
{
    std::shared_ptr<Shape> shape = std::make_shared<Circle>();
    // Declared as Shape though it holds a Circle, so conversion down to Circle and across to Named
    // both fail.
    auto element = std::make_shared<NativeElement<std::shared_ptr<Shape>>>(shape);
    EXPECT_EQ(element->as<std::shared_ptr<Shape>>(), shape);
    EXPECT_TRUE(element->is<Object>());
    EXPECT_FALSE(element->assignable_to<std::shared_ptr<Circle>>());
    expect_conversion_error([&] { element->as<std::shared_ptr<Circle>>(); }, "Could not convert from Shape to Circle.");
    expect_conversion_error([&] { element->as<std::shared_ptr<Named>>(); }, "Could not convert from Shape to Named.");
}

TEST(NativeElement, ANullObjectConvertsAsNothing)
{
    // A null object pointer still has a declared type: is_null is false, object conversions give
    // nullptr, and a failed conversion names Circle.
    auto element = std::make_shared<NativeElement<std::shared_ptr<Circle>>>(nullptr);
    EXPECT_FALSE(element->is_null());
    EXPECT_EQ(element->as<std::shared_ptr<Named>>(), nullptr);
    EXPECT_TRUE(element->try_get_as<std::shared_ptr<Shape>>().has_value());
    expect_conversion_error([&] { element->as<int>(); }, "Could not convert from Circle to gint.");
}

TEST(NullElement, ConvertsToEveryTypeAsNothing)
{
    // With no value and no type, a NullElement is no type yet assignable to any, and each
    // conversion gives the target's empty value: 0, "", nullptr.
    auto element = std::make_shared<NullElement>();
    EXPECT_TRUE(element->is_null());
    EXPECT_EQ(element->type(), nullptr);
    EXPECT_EQ(element->to_string(), "Element[null]");
    EXPECT_EQ(element->type_name(), "null");
    EXPECT_FALSE(element->is<int>());
    EXPECT_TRUE(element->assignable_to<int>());
    EXPECT_TRUE(element->assignable_to<std::shared_ptr<Circle>>());
    EXPECT_EQ(element->as<int>(), 0);
    EXPECT_EQ(element->as<std::string>(), "");
    EXPECT_EQ(element->as<std::shared_ptr<Named>>(), nullptr);
    EXPECT_EQ(element->assert_as<double>(), 0.0);
    EXPECT_EQ(element->try_get_as<int64_t>(), std::optional<int64_t>(0));
}

TEST(ElementDeathTest, AssertAsEndsTheProcessWhenTheValueDoesNotConvert)
{
    auto five = std::make_shared<NativeElement<int>>(5);
    // EXPECT_DEATH matches this text as a regular expression against what the dying process writes
    // to stderr.
    EXPECT_DEATH(five->assert_as<int64_t>(),
                 "Element:55: Element.assert_as<gint64> failed: Could not get QuorvaleNativeElement as type gint64.");
}
