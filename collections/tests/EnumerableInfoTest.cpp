/*
 * Tests how sequences describe themselves through EnumerableInfo: known count, category, type
 * names, direct sources and ultimate (far-end) sources. Passing wraps one input and Joined wraps
 * two, and both infer their info from their inputs, so chains of them show how sources and far
 * ends are gathered. types_of turns an info list into type names so expectations compare plain
 * strings. The last test builds an info from explicit parts, checks that its far ends are read
 * only once, and checks that missing parts are logged and read as empty.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "LogCapture.hpp"

using namespace Quorvale;
using QuorvaleTests::counting;

namespace {

// A single-input sequence that describes itself as computed over its input.
class Passing : public Enumerable<int> {
public:
    QUORVALE_TYPE("Passing", Enumerable<int>)
    explicit Passing(std::shared_ptr<Enumerable<int>> input) : input_(std::move(input)) {}
    // Passing hands out its input's own tracker, so it yields the input's elements unchanged and
    // differs from the input only in its info.
    std::unique_ptr<Tracker<int>> get_tracker() override { return input_->get_tracker(); }
    // Reporting no count is why the chain test sees get_count() as nullopt for Passing.
    std::optional<uint32_t> peek_count() override { return std::nullopt; }
    std::shared_ptr<EnumerableInfo> get_info() override
    {
        // The info is inferred from the single input, which becomes its only direct source; the
        // input's far ends are carried up as this info's ultimate sources.
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

private:
    std::shared_ptr<Enumerable<int>> input_;
};

// A two-input sequence.
class Joined : public Enumerable<int> {
public:
    QUORVALE_TYPE("Joined", Enumerable<int>)
    Joined(std::shared_ptr<Enumerable<int>> a, std::shared_ptr<Enumerable<int>> b) : a_(std::move(a)), b_(std::move(b))
    {
    }
    // Joined traverses only a_, while b_ matters only for the info.
    std::unique_ptr<Tracker<int>> get_tracker() override { return a_->get_tracker(); }
    std::optional<uint32_t> peek_count() override { return std::nullopt; }
    std::shared_ptr<EnumerableInfo> get_info() override
    {
        // The input infos are passed in reading order, a before b, and the chain test expects that
        // same order in get_sources().
        return EnumerableInfo::new_infer(*this, EnumerableCategory::COMPUTED, {a_->get_info(), b_->get_info()});
    }

private:
    std::shared_ptr<Enumerable<int>> a_, b_;
};

// Collects the enumerable type name of each info in iteration order, so a list of sources can be
// compared against a vector of strings.
std::vector<std::string> types_of(const EnumerableInfo::Infos& infos)
{
    std::vector<std::string> names;
    infos->iterate([&](const auto& info) { names.push_back(info->get_enumerable_type().name()); });
    return names;
}

} // namespace

TEST(EnumerableInfo, AStructureDescribesItselfWithoutSources)
{
    // The true argument lets the source report its count up front, which is why get_count() is 3
    // and not unknown.
    auto info = counting<int>({1, 2, 3}, true)->get_info();
    EXPECT_EQ(info->get_count(), 3u);
    EXPECT_EQ(info->get_category(), EnumerableCategory::IN_MEMORY);
    EXPECT_EQ(info->get_enumerable_type().name(), "CountingSource");
    EXPECT_EQ(info->get_element_type().name(), "gint");
    // A sequence with no inputs lists itself neither as a source nor as a far end, so both lists
    // are empty.
    EXPECT_EQ(info->get_sources()->count(), 0u);
    EXPECT_EQ(info->get_ultimate_sources()->count(), 0u);
    EXPECT_EQ(enumerable_category_to_string(info->get_category()), "IN_MEMORY");
}

TEST(EnumerableInfo, ChainsListTheirSourcesAndFarEnds)
{
    auto vector = counting<int>({1});
    auto filter = std::make_shared<Passing>(vector);
    auto single = filter->get_info();
    // Passing peeks no count, so its info has no count either.
    EXPECT_EQ(single->get_count(), std::nullopt);
    EXPECT_EQ(types_of(single->get_sources()), std::vector<std::string>{"CountingSource"});
    // With a single link the direct source has no sources of its own, so it is also the only far
    // end.
    EXPECT_EQ(types_of(single->get_ultimate_sources()), std::vector<std::string>{"CountingSource"});

    // A two-level chain shares the far ends of the link below it.
    auto outer = std::make_shared<Passing>(filter)->get_info();
    // The first and only source of the outer Passing is the info of the inner Passing.
    auto inner = outer->get_sources()->get_tracker()->get_next();
    // This compares the shared pointers themselves: the outer info reuses the inner info's list of
    // far ends instead of building a new one.
    EXPECT_EQ(outer->get_ultimate_sources(), inner->get_ultimate_sources());

    // Several sources: chain ends first, then the far ends of the others, in reading order.
    auto a = counting<std::string>({});
    auto c = counting<int>({});
    // The first input is a bare CountingSource. The second is a Passing over c, so the two inputs
    // reach their far ends by different paths.
    auto joined = std::make_shared<Joined>(counting<int>({}), std::make_shared<Passing>(c))->get_info();
    EXPECT_EQ(types_of(joined->get_sources()), (std::vector<std::string>{"CountingSource", "Passing"}));
    // The bare input has no sources, so it counts as its own far end. The Passing contributes c,
    // which gives two CountingSource entries in input order.
    EXPECT_EQ(types_of(joined->get_ultimate_sources()),
              (std::vector<std::string>{"CountingSource", "CountingSource"}));
}

TEST(EnumerableInfo, CategoriesHaveTheirTexts)
{
    // Each category is paired with the text that enumerable_category_to_string must return for it.
    const std::pair<EnumerableCategory, const char*> cases[] = {
        {EnumerableCategory::IN_MEMORY, "IN_MEMORY"}, {EnumerableCategory::EXTERNAL, "EXTERNAL"},
        {EnumerableCategory::COMPUTED, "COMPUTED"},   {EnumerableCategory::CACHED, "CACHED"},
        {EnumerableCategory::PROXY, "PROXY"},
    };
    for (auto [category, text] : cases)
        EXPECT_EQ(enumerable_category_to_string(category), text);
}

TEST(EnumerableInfo, MadeFromPartsReadsItsFarEndsOnceAndTakesMissingPartsAsEmpty)
{
    // The far ends are held in a CountingSource, so its trackers and reads counters show how often
    // the info reads them.
    auto ends = counting<std::shared_ptr<EnumerableInfo>>({counting<int>({})->get_info()});
    // The arguments are a count of 2, the enumerable and element types, the category, an empty
    // list of direct sources, and ends as the ultimate sources.
    auto info = std::make_shared<EnumerableInfo>(2u, type_of<int>(), type_of<int>(), EnumerableCategory::COMPUTED,
                                                 iterate_nothing<std::shared_ptr<EnumerableInfo>>(), ends);
    for (int pass = 0; pass < 2; ++pass)
        EXPECT_EQ(types_of(info->get_ultimate_sources()), std::vector<std::string>{"CountingSource"});
    // One tracker and one read over two passes show that the second pass is served from what the
    // first pass kept.
    EXPECT_EQ(ends->trackers, 1);
    EXPECT_EQ(ends->reads, 1);

    // LogCapture collects the assertion messages that are logged while it lives.
    QuorvaleTests::LogCapture log;
    // Null lists make the constructor log one failed assertion each, but the object is still
    // built.
    auto bare = std::make_shared<EnumerableInfo>(std::nullopt, type_of<int>(), type_of<int>(),
                                                 EnumerableCategory::COMPUTED, nullptr, nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Quorvale::EnumerableInfo::EnumerableInfo: assertion 'sources != NULL' failed",
                             "Quorvale::EnumerableInfo::EnumerableInfo: assertion 'ultimate_sources != NULL' failed",
                         }));
    // The missing lists are then read as empty rather than failing again.
    EXPECT_EQ(bare->get_sources()->count(), 0u);
    EXPECT_EQ(bare->get_ultimate_sources()->count(), 0u);
}
