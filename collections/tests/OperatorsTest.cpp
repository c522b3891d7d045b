/*
 * Checks the element operators Stringify, Equality, Hash and Comparison, called as function
 * objects or obtained from the lower-case helpers, over numbers, text, bool and library objects.
 * Objects with no interfaces print as a bracketed type name with an address and compare by
 * identity, while Item routes each operator to its own equals, hash_code, compare and to_string.
 * Null operands are checked through LogCapture, which collects the assertion lines the library
 * logs.
 */
#include <gtest/gtest.h>

#include <Quorvale/Quorvale.hpp>

#include <algorithm>
#include <limits>

#include "LogCapture.hpp"

using namespace Quorvale;

TEST(Operators, DefaultTextsOfTheElementTypes)
{
    // Each case holds the text already produced and the one expected, so every call runs while the
    // table is built and the loop only compares.
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {Operators::Stringify<double>{}(0.1), "0.10000000000000001"},
        {Operators::Stringify<double>{}(0.5), "0.5"},
        {Operators::Stringify<double>{}(1.0), "1"},
        {Operators::Stringify<float>{}(0.1f), "0.1"},
        {Operators::Stringify<int>{}(-42), "-42"},
        {Operators::Stringify<unsigned>{}(100000u), "100000"},
        {Operators::Stringify<unsigned>{}(4294967295u), "4294967295"},
        {Operators::Stringify<signed char>{}(-1), "-1"},
        {Operators::Stringify<char>{}(static_cast<char>(-1)), "-1"},
        {Operators::Stringify<unsigned char>{}(255), "255"},
        {Operators::Stringify<int64_t>{}(-5), "-5"},
        {Operators::Stringify<uint64_t>{}(std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {Operators::Stringify<std::string>{}("text"), "text"},
        {Operators::Stringify<bool>{}(true), "[gboolean at 0x1]"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Tags any failure with the index of its case, since the cases have no names.
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].text, cases[i].expected);
    }
}

namespace {

class Plain : public Object {
public:
    QUORVALE_TYPE("Plain", Object)
};

// Equal and hashed by `id`, ordered by `id`, printed as "item <id>".
class Item : public Equatable, public Hashable, public Comparable, public Stringifyable {
public:
    QUORVALE_TYPE("Item", Equatable, Hashable, Comparable, Stringifyable)

    explicit Item(int id) : id_(id) {}
    bool equals(const std::shared_ptr<Object>& other) override
    {
        // A null or non-Item operand makes the cast yield null, so equals returns false instead of
        // reading an id.
        auto* item = dynamic_cast<Item*>(other.get());
        return item && item->id_ == id_;
    }
    // Items with the same id hash the same, which matches equals.
    uint32_t hash_code() override { return static_cast<uint32_t>(id_); }
    // The sign of the id difference gives the order; the reference cast throws std::bad_cast if
    // the other object is not an Item.
    int compare(const std::shared_ptr<Object>& other) override { return id_ - dynamic_cast<Item&>(*other).id_; }
    std::string to_string() override { return "item " + std::to_string(id_); }

private:
    int id_;
};

} // namespace

TEST(Operators, ObjectsWithoutInterfacesPrintAndCompareByIdentity)
{
    auto a = std::make_shared<Plain>();
    auto b = std::make_shared<Plain>();
    // Only the low 32 bits of the address are kept, as the %x format with an unsigned argument
    // prints them; an address of 0x7f0012345678, for example, appears as 12345678 in the expected
    // text.
    auto address = reinterpret_cast<std::uintptr_t>(a.get()) & 0xffffffffu;
    char expected[64];
    std::snprintf(expected, sizeof expected, "[Plain at 0x%x]", static_cast<unsigned>(address));
    EXPECT_EQ(Operators::Stringify<std::shared_ptr<Plain>>{}(a), expected);
    // Two distinct Plain objects are unequal even though neither carries any state, so Equality
    // compares pointer identity here.
    EXPECT_FALSE(Operators::Equality<std::shared_ptr<Plain>>{}(a, b));
    EXPECT_TRUE(Operators::Equality<std::shared_ptr<Plain>>{}(a, a));
}

TEST(Operators, ObjectsUseTheirOwnInterfaces)
{
    using P = std::shared_ptr<Item>;
    P one = std::make_shared<Item>(1), also_one = std::make_shared<Item>(1), two = std::make_shared<Item>(2);
    EXPECT_TRUE(Operators::equality<P>()(one, also_one));
    EXPECT_EQ(Operators::hash<P>()(one), Operators::hash<P>()(also_one));
    EXPECT_LT(Operators::comparison<P>()(one, two), 0);
    EXPECT_EQ(Operators::stringify<P>()(two), "item 2");

    QuorvaleTests::LogCapture log;
    // A null first operand makes the library log one assertion failure and report the pair as
    // unequal.
    EXPECT_FALSE(Operators::equality<P>()(nullptr, one));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Quorvale::Equatable::equals: assertion 'self != NULL' failed");
}

TEST(Operators, NumbersCompareNumericallyWhateverTheirWidth)
{
    EXPECT_LT(Operators::Comparison<int>{}(3, 5), 0);
    // INT_MAX minus -1 does not fit in an int, so this case checks for a positive result where a
    // plain difference would not be representable.
    EXPECT_GT(Operators::Comparison<int>{}(std::numeric_limits<int>::max(), -1), 0);
    EXPECT_LT(Operators::Comparison<double>{}(0.2, 0.5), 0);
    EXPECT_GT(Operators::Comparison<int64_t>{}(5, 3), 0);
    // Unsigned values above the signed range still order after smaller ones.
    EXPECT_GT(Operators::Comparison<unsigned>{}(4000000000u, 1u), 0);
    EXPECT_LT(Operators::Comparison<uint64_t>{}(1u, std::numeric_limits<uint64_t>::max()), 0);
    EXPECT_GT(Operators::Comparison<unsigned char>{}(200, 100), 0);
    EXPECT_EQ(Operators::Comparison<float>{}(1.5f, 1.5f), 0);
    EXPECT_LT(Operators::Comparison<bool>{}(false, true), 0);

    std::vector<std::string> texts{"b", "", "a"};
    // The comparison result becomes a strict less-than for std::sort; the empty string orders
    // before every other.
    std::sort(texts.begin(), texts.end(),
              [](auto& x, auto& y) { return Operators::Comparison<std::string>{}(x, y) < 0; });
    EXPECT_EQ(texts, (std::vector<std::string>{"", "a", "b"}));
}

TEST(Operators, EqualValuesHashAlike)
{
    EXPECT_TRUE(Operators::Equality<int64_t>{}(1ll << 40, 1ll << 40));
    EXPECT_EQ(Operators::Hash<int64_t>{}(1ll << 40), Operators::Hash<int64_t>{}(1ll << 40));
    EXPECT_TRUE(Operators::Equality<float>{}(0.25f, 0.25f));
    EXPECT_EQ(Operators::Hash<float>{}(0.25f), Operators::Hash<float>{}(0.25f));
    EXPECT_EQ(Operators::Hash<std::string>{}(std::string("abc")), Operators::Hash<std::string>{}(std::string("abc")));
    // -1 hashes to 0xffffffff, the same bits read as a 32-bit unsigned value.
    EXPECT_EQ(Operators::Hash<int>{}(-1), 0xffffffffu);
}
