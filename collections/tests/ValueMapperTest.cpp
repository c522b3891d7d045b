/*
 * Checks a two-way mapper built from pairs through a builder. map_from looks up from a native
 * value, and materialise looks up the other way. Each direction uses its own equality and hash. A
 * later pair with an equal key replaces an earlier one, but only in that direction. A built mapper
 * keeps the pairs it had at build time, and build_for configures a mapper once per function.
 */
#include <gtest/gtest.h>

#include <Quorvale/Quorvale.hpp>

#include "ErrorExpectations.hpp"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

using namespace Quorvale;
using namespace Quorvale::Mapping;
using QuorvaleTests::expect_error;

namespace {

using Builder = ValueMapperBuilder<int, std::string>;
using Words = ValueMapper<int, std::string>;

// Every failed lookup must throw the same key-not-found IndexError with this message.
void expect_unmapped(const std::function<void()>& lookup)
{
    expect_error<IndexError>(lookup, IndexError::Code::KEY_NOT_FOUND, "Key not found in the associative collection");
}

std::string lower(std::string text)
{
    // The cast to unsigned char keeps bytes above 127 valid for tolower.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Counts calls to describe_words so the build_for test can see that configuration ran only once.
int configurations = 0;
void describe_words(Builder& builder)
{
    ++configurations;
    builder.map(1, "one");
}

} // namespace

TEST(ValueMapper, LooksPairsUpBothWays)
{
    auto mapper = std::make_shared<Builder>()->map(1, "one")->map(2, "two")->build();
    EXPECT_EQ(mapper->map_from(2), "two");
    EXPECT_EQ(mapper->materialise("one"), 1);
    expect_unmapped([&] { mapper->materialise("three"); });
    expect_unmapped([&] { mapper->map_from(3); });

    auto empty = std::make_shared<Builder>()->build();
    expect_unmapped([&] { empty->map_from(1); });
    expect_unmapped([&] { empty->materialise("one"); });
}

TEST(ValueMapper, ALaterEqualKeyReplacesTheEarlierInItsDirection)
{
    // "uno" replaces "one" for key 1 going forward, but "one" still maps back to 1. Likewise "two"
    // maps back to 3, while 2 still maps to "two".
    auto mapper = std::make_shared<Builder>()->map(1, "one")->map(1, "uno")->map(2, "two")->map(3, "two")->build();
    EXPECT_EQ(mapper->map_from(1), "uno");
    EXPECT_EQ(mapper->materialise("one"), 1);
    EXPECT_EQ(mapper->materialise("uno"), 1);
    EXPECT_EQ(mapper->materialise("two"), 3);
    EXPECT_EQ(mapper->map_from(2), "two");
}

TEST(ValueMapper, UsesTheEqualityAndHashOfEachSide)
{
    // The hash lowercases too, so texts that compare equal always hash alike.
    auto builder = std::make_shared<Builder>()->map(1, "one")->with_element_equality(
        [](const std::string& a, const std::string& b) { return lower(a) == lower(b); },
        [](const std::string& text) { return Operators::Hash<std::string>{}(lower(text)); });
    auto mapper = builder->build();
    EXPECT_EQ(mapper->materialise("ONE"), 1);

    // Parity equality: 7 and 1 are both odd, so looking up 7 finds the pair added for 1.
    auto parity = std::make_shared<Builder>()
                      ->with_native_equality([](const int& a, const int& b) { return a % 2 == b % 2; },
                                             [](const int& n) { return static_cast<uint32_t>(n % 2); })
                      ->map(1, "odd")
                      ->build();
    EXPECT_EQ(parity->map_from(7), "odd");
}

TEST(ValueMapper, HoldsThePairsItWasBuiltWith)
{
    auto builder = std::make_shared<Builder>()->map(1, "one");
    auto before = builder->build();
    // The earlier mapper keeps the pairs it was built with; only a new build sees the added pair.
    builder->map(2, "two");
    expect_unmapped([&] { before->map_from(2); });
    EXPECT_EQ(builder->build()->map_from(2), "two");
}

TEST(ValueMapper, BuildForConfiguresOnce)
{
    // A second build_for with the same function returns the same mapper and does not run the
    // function again.
    auto first = Words::build_for(&describe_words);
    EXPECT_EQ(Words::build_for(&describe_words), first);
    EXPECT_EQ(configurations, 1);
    EXPECT_EQ(first->map_from(1), "one");
}
