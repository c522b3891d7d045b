/*
 * Tests PropertyGroups, the view a sequence of property collections is promoted to, and
 * attempt_map_with, which maps each collection into an Address and records a failure per record
 * instead of stopping. group builds a dictionary whose "number" key is left out when no number is
 * given; the address mapper rejects that with missing_number. outcomes turns an Attempts view into
 * texts in record order. CountingSource's reads counter shows how far a collector gets through the
 * source before it stops at a failure.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "ErrorExpectations.hpp"
#include "LogCapture.hpp"
#include "MappingModel.hpp"

#include <memory>
#include <string>
#include <vector>

using namespace Quorvale;
using QuorvaleTests::Address;
using QuorvaleTests::expect_error;

namespace {

using Group = std::shared_ptr<Properties>;
using Texts = std::vector<std::string>;

// With std::nullopt the "number" key is left out entirely, not stored as null, so the mapper
// reports it as missing.
std::shared_ptr<DataStructures::PropertyDictionary> group(const std::string& street, std::optional<int> number)
{
    auto properties = std::make_shared<DataStructures::PropertyDictionary>();
    properties->set_native("street", street);
    if (number)
        properties->set_native("number", *number);
    return properties;
}

// The failure text the address mapper gives for a group built without a number; two tests share
// it.
const char* const missing_number = "Failed to map into Address: Property \"number\" does not have an undefined setter "
                                   "and no matching property was found";

// "ok <street>" or "failed: <message>" for each record, in order.
Texts outcomes(Attempts<std::shared_ptr<Address>>& view)
{
    Texts seen;
    // Each record is read once, in source order: a success contributes its street and a failure
    // contributes its error message.
    view.as_enumerable()->iterate([&](const Attempt<std::shared_ptr<Address>>& record) {
        seen.push_back(record.success() ? "ok " + (*record.result())->street
                                        : std::string("failed: ") + record.error_record()->message());
    });
    return seen;
}

} // namespace

TEST(PropertyGroups, WrapsSequencesOfPropertyCollections)
{
    PropertyGroups view;
    // Properties and PropertyDictionary are accepted as element types and a plain Element is not.
    const std::vector<std::pair<const Type*, bool>> cases = {
        {&type_of<Properties>(), true},
        {&type_of<DataStructures::PropertyDictionary>(), true},
        {&type_of<Element>(), false},
    };
    for (const auto& [type, expected] : cases) {
        SCOPED_TRACE(type->name());
        EXPECT_EQ(view.can_wrap(*type), expected);
    }

    // Property dictionaries are presented as property collections.
    auto dictionaries = std::make_shared<DataStructures::Series<std::shared_ptr<DataStructures::PropertyDictionary>>>();
    dictionaries->add(group("Main Street", 1));
    // A Series of dictionaries promotes because its element type passes can_wrap.
    auto groups = dictionaries->promote_to<PropertyGroups>();
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->get_type().name(), "QuorvalePropertyGroups");
    // where on the view gives a PropertyGroups again, so filtering keeps the view's type.
    std::shared_ptr<PropertyGroups> kept = groups->where([](const Group&) { return true; });
    EXPECT_EQ(kept->count(), 1u);
}

TEST(PropertyGroups, AttemptMapWithKeepsAFailureInItsPlace)
{
    auto source = std::make_shared<QuorvaleTests::CountingSource<Group>>(
        std::vector<Group>{group("Main Street", 1), group("Side Street", std::nullopt), group("High Street", 3)});
    auto groups = source->promote_to<PropertyGroups>();
    auto addresses = groups->attempt_map_with(QuorvaleTests::address_mapper());
    // The source's trackers counter is still zero right after attempt_map_with.
    EXPECT_EQ(source->trackers, 0);

    // The second group has no number, so only the middle record fails while both neighbours still
    // map.
    EXPECT_EQ(outcomes(*addresses),
              (Texts{"ok Main Street", std::string("failed: ") + missing_number, "ok High Street"}));
    Texts results;
    // get_results keeps only successful results, in their original order.
    auto successes = addresses->get_results();
    for (const auto& address : *successes)
        results.push_back(address->street);
    EXPECT_EQ(results, (Texts{"Main Street", "High Street"}));

    // A collector stops at the failure, with the mapper's error intact.
    source->reads = 0;
    // to_series rethrows the mapper's own IndexError, keeping its code and message.
    expect_error<IndexError>([&] { addresses->to_series(); }, IndexError::Code::KEY_NOT_FOUND, missing_number);
    // Two reads: the first record maps, the second fails, and the third is never read.
    EXPECT_EQ(source->reads, 2);
}

TEST(PropertyGroups, AttemptsViewsMapTheirResultsAndKeepTheirFailures)
{
    auto source = std::make_shared<QuorvaleTests::CountingSource<Group>>(
        std::vector<Group>{group("Main Street", 1), nullptr, group("High Street", std::nullopt)});
    // A null group becomes a failure record carrying this SequenceError, while other groups pass
    // through unchanged.
    auto checked = source->attempt_select([](const Group& g) {
        if (!g)
            throw SequenceError(SequenceError::Code::NO_ELEMENTS, "no group");
        return g;
    });
    // attempt_map_with on an Attempts view maps only the successes and keeps the earlier failure,
    // with its message, in its place.
    auto addresses = checked->attempt_map_with(QuorvaleTests::address_mapper());
    EXPECT_EQ(outcomes(*addresses),
              (Texts{"ok Main Street", "failed: no group", std::string("failed: ") + missing_number}));
}

TEST(PropertyGroups, AttemptMapWithNeedsAMapper)
{
    // With a null mapper both forms log an assertion line and return nullptr instead of throwing;
    // the capture checks one line from each.
    QuorvaleTests::LogCapture log;
    std::shared_ptr<Mapping::PropertyMapper<Address>> none;
    auto source = std::make_shared<QuorvaleTests::CountingSource<Group>>(std::vector<Group>{});
    EXPECT_EQ(source->attempt_map_with(none), nullptr);
    EXPECT_EQ(source->attempt_select([](const Group& g) { return g; })->attempt_map_with(none), nullptr);
    EXPECT_EQ(log.lines, (Texts{"Quorvale::Enumerable::attempt_map_with: assertion 'mapper != NULL' failed",
                                "Quorvale::Attempts::attempt_map_with: assertion 'mapper != NULL' failed"}));
}
