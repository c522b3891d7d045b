/*
 * Tests the numeric views that promote_to makes over counting sources: signed and unsigned integer
 * classes of 8, 16, 32 and 64 bits and native width, plus doubles and floats. Integer folds and
 * arithmetic wrap to the class width. Floating ones follow IEEE rules for NaN, signed zero and
 * infinity. Integer division with no valid quotient throws std::domain_error. Further tests check
 * which class each element type promotes to, that filtering keeps the class, that folds reread the
 * source at each call, and how equals compares.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "CountingSource.hpp"
#include "ErrorExpectations.hpp"
#include "LogCapture.hpp"

using namespace Quorvale;
using QuorvaleTests::counting;
using QuorvaleTests::expect_error;

namespace {

// Quiet NaNs serve both as inputs and as expected results. expect_same compares them by NaN-ness,
// since NaN never equals itself.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr float NaNf = std::numeric_limits<float>::quiet_NaN();

// What the folds of one view give over `items`. Without an average, an integer view
// fails with NO_ELEMENTS.
template <class T> struct Folds {
    std::vector<T> items;
    // Expected sum and product. The empty rows show that both the sum and the product of nothing
    // are 0.
    T sum;
    T product;
    // Floating rows expect NaN here for an empty sequence rather than an error.
    std::optional<T> average;
    std::optional<T> min;
    std::optional<T> max;
};

// Equal values; floating ones also by NaN-ness and sign, so that +0 and -0 differ.
template <class T> void expect_same(T expected, T actual)
{
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(actual)) << actual;
            return;
        }
        // signbit is the only check here that sets +0.0 apart from -0.0. EXPECT_EQ alone would
        // pass them as equal.
        EXPECT_EQ(std::signbit(expected), std::signbit(actual)) << actual;
    }
    // Unary plus promotes 8-bit values to int, so failures print numbers instead of characters.
    EXPECT_EQ(+expected, +actual);
}

template <class T> void expect_same(std::optional<T> expected, std::optional<T> actual)
{
    // An ASSERT stops only this helper, so the dereference below is skipped when just one side
    // holds a value.
    ASSERT_EQ(expected.has_value(), actual.has_value());
    if (expected)
        expect_same(*expected, *actual);
}

template <class View, class T = typename View::element_type> void check_folds(const std::vector<Folds<T>>& rows)
{
    // The view's type name and the row index label any failure.
    SCOPED_TRACE(type_of<View>().name());
    for (size_t row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const Folds<T>& expected = rows[row];
        // Each row gets a fresh source, so the folds of one row never see another row's items. T
        // is taken from the view's element_type unless given.
        auto view = counting<T>(expected.items)->template promote_to<View>();
        expect_same(expected.sum, view->sum());
        expect_same(expected.product, view->product());
        if (expected.average)
            expect_same(*expected.average, view->average());
        else
            expect_error<SequenceError>([&] { view->average(); }, SequenceError::Code::NO_ELEMENTS,
                                        "The sequence contains no elements");
        expect_same(expected.min, view->min());
        expect_same(expected.max, view->max());
    }
}

// One computed value beside the one expected, both as text so that every class fits.
struct Case {
    std::string what;
    std::string actual;
    std::string expected;
};

// Both values pass through unary plus before std::to_string, which turns small integers and bools
// into int: false becomes "0". Comparing the texts lets an 8-bit result such as -56 match an int
// literal.
template <class A, class E> Case value(std::string what, A actual, E expected)
{
    return {std::move(what), std::to_string(+actual), std::to_string(+expected)};
}

template <class View> std::shared_ptr<View> view_of(std::vector<typename View::element_type> items = {})
{
    // counting deduces its element type from the vector, which is View::element_type. With no
    // items, the view serves for arithmetic calls that take their operands directly.
    return counting(std::move(items))->template promote_to<View>();
}

} // namespace

TEST(Numbers, IntegerFoldsWrapAtTheClassWidth)
{
    constexpr int int_max = std::numeric_limits<int>::max();
    constexpr int int_min = std::numeric_limits<int>::min();
    // In row two, int_max + 1 wraps to int_min, and the average is that wrapped sum halved,
    // int_min / 2. In row three, -5 / 2 truncates to -2.
    const std::vector<Folds<int>> signed32{
        {{}, 0, 0, std::nullopt, std::nullopt, std::nullopt},
        {{int_max, 1}, int_min, int_max, int_min / 2, 1, int_max},
        {{-7, 2}, -5, -14, -2, -7, 2},
        {{2, 3, 4}, 9, 24, 3, 2, 4},
    };
    // The native and the 32-bit signed class share one table, so both must wrap at 32 bits.
    check_folds<SignedNativeIntegers>(signed32);
    check_folds<Signed32BitIntegers>(signed32);

    constexpr unsigned uint_max = std::numeric_limits<unsigned>::max();
    // uint_max + 2 wraps to 1, so the average is 1 / 2 = 0. 2 * uint_max wraps to uint_max - 1.
    const std::vector<Folds<unsigned>> unsigned32{
        {{}, 0, 0, std::nullopt, std::nullopt, std::nullopt},
        {{uint_max, 2}, 1, uint_max - 1, 0, 2, uint_max},
        {{2, 3, 4}, 9, 24, 3, 2, 4},
    };
    check_folds<UnsignedNativeIntegers>(unsigned32);
    check_folds<Unsigned32BitIntegers>(unsigned32);

    // Sums and products wrap modulo 256. 100 + 100 = 200 reads as -56 and halves to -28, and 100 *
    // 100 = 10000 = 39 * 256 + 16. In the next row, -129 wraps to 127 and 128 to -128, which
    // halves to 63.
    check_folds<Signed8BitIntegers>({
        {{}, 0, 0, std::nullopt, std::nullopt, std::nullopt},
        {{100, 100}, -56, 16, -28, 100, 100},
        {{-128, -1}, 127, -128, 63, -128, -1},
        {{-7, 2}, -5, -14, -2, -7, 2},
    });
    // 255 * 3 = 765 leaves 253 modulo 256, and 253 / 3 = 84. 255 acts as -1, so its cube is 255.
    check_folds<Unsigned8BitIntegers>({
        {{}, 0, 0, std::nullopt, std::nullopt, std::nullopt},
        {{255, 255, 255}, 253, 255, 84, 255, 255},
        {{2, 3, 4}, 9, 24, 3, 2, 4},
    });

    // Only the low 16 bits count: 65537 equals 1, and of equal extremes the first stays,
    // as it was given.
    check_folds<Signed16BitIntegers>({
        {{}, 0, 0, std::nullopt, std::nullopt, std::nullopt},
        {{30000, 30000}, -5536, -5888, -2768, 30000, 30000},
        {{-32768, -1}, 32767, -32768, 16383, -32768, -1},
        {{65537, 1}, 2, 1, 1, 65537, 65537},
    });
    // For 16 bits, 60000 wraps to -5536 and 30000 * 30000 leaves -5888. Below, 3 * 65535 = 196605
    // leaves 65533, which averages 21844. 65541 reads as 5, giving sum 10 and product 25, while
    // min and max return 65541 as given.
    check_folds<Unsigned16BitIntegers>({
        {{}, 0, 0, std::nullopt, std::nullopt, std::nullopt},
        {{65535, 65535, 65535}, 65533, 65535, 21844, 65535, 65535},
        {{65541, 5}, 10, 25, 5, 65541, 65541},
    });

    constexpr int64_t long_max = std::numeric_limits<int64_t>::max();
    constexpr int64_t long_min = std::numeric_limits<int64_t>::min();
    // Over 64 bits, long_max + 1 wraps to long_min, long_min + -1 wraps to long_max, and long_min
    // * -1 wraps back to long_min. 3 + 1 + 1 = 5 averages to 1.
    check_folds<Signed64BitIntegers>({
        {{}, 0, 0, std::nullopt, std::nullopt, std::nullopt},
        {{long_max, 1}, long_min, long_max, long_min / 2, 1, long_max},
        {{long_min, -1}, long_max, long_min, long_max / 2, long_min, -1},
        {{3, 1, 1}, 5, 3, 1, 1, 3},
    });
    constexpr uint64_t ulong_max = std::numeric_limits<uint64_t>::max();
    // As with 32 bits, the top value plus 2 wraps to 1, and the average 1 / 2 gives 0.
    check_folds<Unsigned64BitIntegers>({
        {{}, 0, 0, std::nullopt, std::nullopt, std::nullopt},
        {{ulong_max, 2}, 1, ulong_max - 1, 0, 2, ulong_max},
    });
}

// Empty rows differ from the integer ones: the average is 0 / 0, NaN, instead of an error. Summing
// 0.0 and -0.0 gives +0, while their product is -0. In the float rows, -0 + 0 gives +0, and
// 16777216 halves to 8388608.
TEST(Numbers, FloatingFoldsFollowIeee)
{
    // A NaN that comes first is never replaced by min or max; one that comes later is
    // passed over. Of +0 and -0, which are equal, the first stays.
    check_folds<Doubles>({
        {{}, 0.0, 0.0, NaN, std::nullopt, std::nullopt},
        {{1.5, 2.5}, 4.0, 3.75, 2.0, 1.5, 2.5},
        {{NaN, 1, 2}, NaN, NaN, NaN, NaN, NaN},
        {{1, NaN, 2}, NaN, NaN, NaN, 1.0, 2.0},
        {{0.0, -0.0}, 0.0, -0.0, 0.0, 0.0, 0.0},
    });
    // 16777217 is no float: the sum rounds to 16777216.
    check_folds<Floats>({
        {{}, 0.0f, 0.0f, NaNf, std::nullopt, std::nullopt},
        {{16777216.0f, 1.0f}, 16777216.0f, 16777216.0f, 8388608.0f, 1.0f, 16777216.0f},
        {{-0.0f, 0.0f}, 0.0f, -0.0f, 0.0f, -0.0f, -0.0f},
    });
}

TEST(Numbers, ArithmeticReadsAndMakesValuesOfTheClassWidth)
{
    // Empty views; the cases below pass their operands directly.
    auto s8 = view_of<Signed8BitIntegers>();
    auto u8 = view_of<Unsigned8BitIntegers>();
    auto s16 = view_of<Signed16BitIntegers>();
    auto u16 = view_of<Unsigned16BitIntegers>();
    auto native = view_of<SignedNativeIntegers>();
    auto unative = view_of<UnsignedNativeIntegers>();
    auto s32 = view_of<Signed32BitIntegers>();
    auto u32 = view_of<Unsigned32BitIntegers>();
    auto s64 = view_of<Signed64BitIntegers>();
    auto u64 = view_of<Unsigned64BitIntegers>();
    constexpr int64_t long_min = std::numeric_limits<int64_t>::min();

    // Operands are read at the class width, and results are wrapped back to it. s8 -128 / -1 is
    // 128, which wraps to -128 instead of throwing, unlike the 32- and 64-bit classes. s8 convert
    // 200 gives 200 - 256 = -56, and u8 convert 300 gives 300 - 256 = 44.
    const std::vector<Case> cases{
        value("s8 -128 - 1", s8->subtract(-128, 1), 127),
        value("s8 -7 / 2 truncates toward zero", s8->divide(-7, 2), -3),
        value("s8 -128 / -1", s8->divide(-128, -1), -128),
        value("s8 convert 200", s8->convert(200), -56),
        value("s8 convert 256", s8->convert(256), 0),
        value("u8 0 - 1", u8->subtract(0, 1), 255),
        value("u8 convert 300", u8->convert(300), 44),
        value("s16 32767 + 1", s16->add(32767, 1), -32768),
        value("s16 -32768 / -1", s16->divide(-32768, -1), -32768),
        value("s16 32768 reads as -32768", s16->greater_than(32768, 0), false),
        value("s16 65536 equals 0", s16->equal_to(65536, 0), true),
        value("s16 -1 equals 65535", s16->equal_to(-1, 65535), true),
        value("s16 convert 65535", s16->convert(65535), -1),
        value("s16 convert 65536", s16->convert(65536), 0),
        value("u16 0 - 1", u16->subtract(0, 1), 65535),
        value("u16 65536 reads as 0", u16->less_than(65536, 1), true),
        value("u16 convert 65543", u16->convert(65543), 7),
        value("native 2147483647 + 1", native->add(2147483647, 1), std::numeric_limits<int>::min()),
        value("native convert 2147483648", native->convert(2147483648u), std::numeric_limits<int>::min()),
        value("native convert 4294967295", native->convert(4294967295u), -1),
        value("unative 0 - 1", unative->subtract(0, 1), 4294967295u),
        value("s32 -2147483648 - 1", s32->subtract(std::numeric_limits<int>::min(), 1), 2147483647),
        value("s32 -7 / 2", s32->divide(-7, 2), -3),
        value("s32 convert 4294967295", s32->convert(4294967295u), -1),
        value("u32 65536 * 65536", u32->multiply(65536, 65536), 0),
        value("u32 convert 4294967295", u32->convert(4294967295u), 4294967295u),
        value("s64 -2^63 * -1", s64->multiply(long_min, -1), long_min),
        value("s64 -7 / 2", s64->divide(-7, 2), -3),
        value("s64 convert 4294967295", s64->convert(4294967295u), 4294967295),
        value("u64 0 - 1", u64->subtract(0, 1), std::numeric_limits<uint64_t>::max()),
        value("u64 2^63 > 1", u64->greater_than(uint64_t{1} << 63, 1), true),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(Numbers, FloatingArithmeticIsIeee)
{
    auto doubles = view_of<Doubles>();
    auto floats = view_of<Floats>();
    constexpr double inf = std::numeric_limits<double>::infinity();

    // Each pair holds a NaN, so greater, less and equal all return false.
    const std::vector<std::pair<double, double>> unordered{{NaN, 1}, {1, NaN}, {NaN, NaN}};
    for (auto [a, b] : unordered) {
        SCOPED_TRACE(std::to_string(a) + " " + std::to_string(b));
        EXPECT_FALSE(doubles->greater_than(a, b));
        EXPECT_FALSE(doubles->less_than(a, b));
        EXPECT_FALSE(doubles->equal_to(a, b));
        EXPECT_FALSE(floats->equal_to(static_cast<float>(a), static_cast<float>(b)));
    }
    // Signed zeros are equal under equal_to, though the fold helpers tell them apart.
    EXPECT_TRUE(doubles->equal_to(0.0, -0.0));
    // Division by zero throws for integers but gives a signed infinity or NaN here.
    EXPECT_EQ(doubles->divide(1, 0), inf);
    EXPECT_EQ(doubles->divide(-1, 0), -inf);
    EXPECT_TRUE(std::isnan(doubles->divide(0, 0)));
    EXPECT_EQ(floats->divide(1, 0), std::numeric_limits<float>::infinity());
    EXPECT_EQ(doubles->convert(4294967295u), 4294967295.0);
    // convert rounds to the nearest float: 16777217 becomes 16777216.
    EXPECT_EQ(floats->convert((1u << 24) + 1), 16777216.0f);
}

TEST(Numbers, IntegerDivisionWithoutAQuotientThrows)
{
    // The count of an 8- or 16-bit view is reduced to the class's width before it divides.
    std::vector<unsigned char> bytes(256, 1);
    // 255 ones and a 2 sum to 257, which leaves 1 in 8 bits, while the count 256 leaves 0. The
    // average therefore reports "Cannot divide 1 by 0".
    bytes.back() = 2;
    std::vector<int> shorts(65536, 0);
    // A 5 and 65535 zeros: the count 65536 reads as 0 in 16 bits, so the average divides 5 by 0.
    shorts.front() = 5;
    static constexpr int int_min = std::numeric_limits<int>::min();
    static constexpr int64_t long_min = std::numeric_limits<int64_t>::min();

    // Zero divisors throw in every class, including 65536, which a 16-bit view reads as 0. The
    // minimum divided by -1 throws in the native, 32- and 64-bit signed classes, while the 8- and
    // 16-bit ones wrap it, as the previous test shows.
    const std::vector<std::pair<std::function<void()>, std::string>> cases{
        {[] { view_of<Signed8BitIntegers>()->divide(5, 0); }, "Cannot divide 5 by 0"},
        {[] { view_of<Unsigned8BitIntegers>()->divide(5, 0); }, "Cannot divide 5 by 0"},
        {[] { view_of<Signed16BitIntegers>()->divide(-5, 65536); }, "Cannot divide -5 by 0"},
        {[] { view_of<Unsigned16BitIntegers>()->divide(5, 65536); }, "Cannot divide 5 by 0"},
        {[] { view_of<SignedNativeIntegers>()->divide(5, 0); }, "Cannot divide 5 by 0"},
        {[] { view_of<UnsignedNativeIntegers>()->divide(5, 0); }, "Cannot divide 5 by 0"},
        {[] { view_of<Signed32BitIntegers>()->divide(5, 0); }, "Cannot divide 5 by 0"},
        {[] { view_of<Unsigned32BitIntegers>()->divide(5, 0); }, "Cannot divide 5 by 0"},
        {[] { view_of<Signed64BitIntegers>()->divide(5, 0); }, "Cannot divide 5 by 0"},
        {[] { view_of<Unsigned64BitIntegers>()->divide(5, 0); }, "Cannot divide 5 by 0"},
        {[] { view_of<SignedNativeIntegers>()->divide(int_min, -1); },
         "Cannot divide -2147483648 by -1: the quotient does not fit in 32 bits"},
        {[] { view_of<Signed32BitIntegers>()->divide(int_min, -1); },
         "Cannot divide -2147483648 by -1: the quotient does not fit in 32 bits"},
        {[] { view_of<Signed64BitIntegers>()->divide(long_min, -1); },
         "Cannot divide -9223372036854775808 by -1: the quotient does not fit in 64 bits"},
        {[&] { view_of<Unsigned8BitIntegers>(bytes)->average(); }, "Cannot divide 1 by 0"},
        {[&] { view_of<Signed16BitIntegers>(shorts)->average(); }, "Cannot divide 5 by 0"},
    };
    for (size_t row = 0; row < cases.size(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        try {
            cases[row].first();
            ADD_FAILURE() << "no error; expected: " << cases[row].second;
        } catch (const std::domain_error& error) {
            EXPECT_EQ(error.what(), cases[row].second);
        }
    }
}

TEST(Numbers, PromotionChoosesTheClassByElementType)
{
    // The type names carry the Quorvale prefix before the class name.
    const std::vector<std::pair<std::shared_ptr<Object>, std::string>> views{
        {view_of<SignedNativeIntegers>(), "QuorvaleSignedNativeIntegers"},
        {view_of<UnsignedNativeIntegers>(), "QuorvaleUnsignedNativeIntegers"},
        {view_of<Signed8BitIntegers>(), "QuorvaleSigned8BitIntegers"},
        {view_of<Unsigned8BitIntegers>(), "QuorvaleUnsigned8BitIntegers"},
        {view_of<Signed16BitIntegers>(), "QuorvaleSigned16BitIntegers"},
        {view_of<Unsigned16BitIntegers>(), "QuorvaleUnsigned16BitIntegers"},
        {view_of<Signed32BitIntegers>(), "QuorvaleSigned32BitIntegers"},
        {view_of<Unsigned32BitIntegers>(), "QuorvaleUnsigned32BitIntegers"},
        {view_of<Signed64BitIntegers>(), "QuorvaleSigned64BitIntegers"},
        {view_of<Unsigned64BitIntegers>(), "QuorvaleUnsigned64BitIntegers"},
        {view_of<Doubles>(), "QuorvaleDoubles"},
        {view_of<Floats>(), "QuorvaleFloats"},
    };
    for (const auto& [view, name] : views) {
        SCOPED_TRACE(name);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->get_type().name(), name);
    }

    // Promotion needs the exact element type: int is not widened to the 64-bit class, and double
    // is not narrowed to float. The message names the GLib element type.
    expect_error<PromotionError>([] { counting<int>({1})->promote_to<Signed64BitIntegers>(); },
                                 PromotionError::Code::INCOMPATIBLE_ELEMENT_TYPE,
                                 "Enumerable has an element type of gint which cannot be wrapped by "
                                 "QuorvaleSigned64BitIntegers");
    expect_error<PromotionError>([] { counting<double>({1})->promote_to<Floats>(); },
                                 PromotionError::Code::INCOMPATIBLE_ELEMENT_TYPE,
                                 "Enumerable has an element type of gdouble which cannot be wrapped by "
                                 "QuorvaleFloats");

    // Bytes are unsigned 8-bit integers.
    const std::vector<uint8_t> bytes{200, 100};
    // 200 + 100 = 300 wraps to 44 in 8 bits.
    EXPECT_EQ(wrap_byte_array(bytes)->promote_to<Unsigned8BitIntegers>()->sum(), 44);
}

TEST(Numbers, TypeKeepingOperatorsGiveTheSameClass)
{
    auto source = counting<double>({1.5, -2.0, 4.0});
    auto doubles = source->promote_to<Doubles>();
    // where on a Doubles view returns a Doubles view, checked at compile time, and filtering reads
    // nothing until a fold runs.
    auto positive = doubles->where([](const double& value) { return value > 0; });
    static_assert(std::is_same_v<decltype(positive), std::shared_ptr<Doubles>>);
    EXPECT_EQ(source->reads, 0);
    // The positive elements 1.5 and 4.0 sum to 5.5, the first of them alone has max 1.5, and the
    // unfiltered view still sums to 3.5.
    EXPECT_EQ(positive->sum(), 5.5);
    EXPECT_EQ(positive->take(1)->max(), 1.5);
    EXPECT_EQ(doubles->sum(), 3.5);
}

TEST(Numbers, FoldsReadTheSequenceAtEachCall)
{
    auto unknown = counting<int>({4, 1, 7});
    auto view = unknown->promote_to<Signed32BitIntegers>();
    EXPECT_EQ(view->sum(), 12);
    EXPECT_EQ(unknown->trackers, 1);
    EXPECT_EQ(view->average(), 4);
    // With an unknown count, sum uses one tracker and average two more, one to count and one to
    // sum: three in all.
    EXPECT_EQ(unknown->trackers, 3);

    // A known count spares average its counting pass.
    auto known = counting<int>({4, 1, 7}, true);
    EXPECT_EQ(known->promote_to<Signed32BitIntegers>()->average(), 4);
    EXPECT_EQ(known->trackers, 1);

    auto vector = std::make_shared<DataStructures::Vector<int>>();
    auto over_vector = vector->promote_to<Signed32BitIntegers>();
    // A view over a vector stays live. max is empty at first, then sees the elements added later:
    // 3 and 9 give max 9 and product 27.
    EXPECT_EQ(over_vector->max(), std::nullopt);
    vector->add(3);
    vector->add(9);
    EXPECT_EQ(over_vector->max(), 9);
    EXPECT_EQ(over_vector->product(), 27);
}

TEST(Numbers, EqualsComparesElementsWithTheClassEquality)
{
    auto source = counting<int>({1, 2});
    auto view = source->promote_to<Signed32BitIntegers>();
    // Comparing a view with itself reads no elements.
    EXPECT_TRUE(view->equals(view));
    EXPECT_EQ(source->reads, 0);
    EXPECT_TRUE(view->equals(counting<int>({1, 2})));
    // Lengths must match, and 1 and 2 as doubles do not equal the int view.
    EXPECT_FALSE(view->equals(counting<int>({1, 2, 3})));
    EXPECT_FALSE(view->equals(counting<int>({1})));
    EXPECT_FALSE(view->equals(counting<double>({1, 2})));

    // Only the low 16 bits count in a 16-bit view; NaN equals nothing.
    EXPECT_TRUE(view_of<Signed16BitIntegers>({65537, -1})->equals(counting<int>({1, 65535})));
    // The int source's own equals compares whole ints, so 65537 differs from 1 there.
    EXPECT_FALSE(counting<int>({65537})->equals(counting<int>({1})));
    EXPECT_FALSE(view_of<Doubles>({NaN})->equals(counting<double>({NaN})));

    QuorvaleTests::LogCapture log;
    // A null other fails the precondition check: equals returns false, and the logged assertion
    // message lands in log.lines.
    EXPECT_FALSE(view->equals(nullptr));
    EXPECT_EQ(log.lines, std::vector<std::string>{"Quorvale::Numbers::equals: assertion 'other != NULL' failed"});
}
