/*
 * Describes a sequence for debugging: its count when known, its own type and element type, its
 * category, its direct sources and its ultimate sources, which are the far ends of the chain it
 * was built on. The public constructor checks both source lists and puts an empty list in place of
 * a null one. infer works out the ultimate sources from the direct ones and builds the description
 * through the Inferred constructor, which skips those checks.
 */
#include "Quorvale/EnumerableInfo.hpp"

#include "Quorvale/Quorvale.hpp"
#include "Quorvale/detail/ListSequence.hpp"

namespace Quorvale {

using InfoList = detail::ListSequence<std::shared_ptr<EnumerableInfo>>;

namespace {

EnumerableInfo::Infos given_or_empty(EnumerableInfo::Infos infos, const char* check)
{
    // A null list is logged and replaced by an empty list, so later calls such as
    // get_sources()->any() never meet null.
    if (detail::require(infos != nullptr, "Quorvale::EnumerableInfo::EnumerableInfo", check))
        return infos;
    return std::make_shared<InfoList>(std::vector<std::shared_ptr<EnumerableInfo>>{});
}

} // namespace

EnumerableInfo::EnumerableInfo(std::optional<uint32_t> count, const Type& enumerable_type, const Type& element_type,
                               EnumerableCategory category, Infos sources, Infos ultimate_sources)
    : EnumerableInfo(Inferred{}, count, enumerable_type, element_type, category, std::move(sources),
                     std::move(ultimate_sources))
{
    // The arguments were moved into the members by the delegated constructor, so the members are
    // checked and replaced here.
    sources_ = given_or_empty(std::move(sources_), "sources != NULL");
    // The ultimate sources are wrapped in a cache.
    ultimate_sources_ = given_or_empty(std::move(ultimate_sources_), "ultimate_sources != NULL")->cache();
}

EnumerableInfo::EnumerableInfo(Inferred, std::optional<uint32_t> count, const Type& enumerable_type,
                               const Type& element_type, EnumerableCategory category, Infos sources,
                               Infos ultimate_sources)
    : count_(count), enumerable_type_(enumerable_type), element_type_(element_type), category_(category),
      sources_(std::move(sources)), ultimate_sources_(std::move(ultimate_sources))
{
}

std::shared_ptr<EnumerableInfo> EnumerableInfo::infer(std::optional<uint32_t> count, const Type& enumerable_type,
                                                      const Type& element_type, EnumerableCategory category,
                                                      std::vector<std::shared_ptr<EnumerableInfo>> sources)
{
    Infos ultimate;
    // With one source, a chain reuses that source's own list of ends; a source with no sources is
    // itself the end. For example, if C has no sources, B inferred from C gets [C], and A inferred
    // from B shares B's list [C].
    if (sources.size() == 1) {
        // A chain shares its far ends with the description it was built on.
        const auto& source = sources.front();
        ultimate = source->get_sources()->any() ? source->get_ultimate_sources()
                                                : std::make_shared<InfoList>(std::vector{source});
    } else {
        // Sources that are chain ends themselves come first, then the far ends of the others.
        std::vector<std::shared_ptr<EnumerableInfo>> ends;
        // With sources X, whose ultimate list is empty, and Y, whose ultimate list is [Z], the
        // ends are [X, Z]. With no sources, both loops add nothing and the list is empty.
        for (const auto& source : sources)
            if (!source->get_ultimate_sources()->any())
                ends.push_back(source);
        for (const auto& source : sources)
            source->get_ultimate_sources()->iterate([&](const auto& end) { ends.push_back(end); });
        ultimate = std::make_shared<InfoList>(std::move(ends));
    }
    // With no sources, the direct list is the same empty list object as the ultimate one.
    auto listed = sources.empty() ? ultimate : std::make_shared<InfoList>(std::move(sources));
    return std::make_shared<EnumerableInfo>(Inferred{}, count, enumerable_type, element_type, category,
                                            std::move(listed), std::move(ultimate));
}

} // namespace Quorvale
