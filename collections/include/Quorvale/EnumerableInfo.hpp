#pragma once
// The description of one link of a chain of sequences: its category, class, element
// type, count when known, the descriptions of the sequences it reads directly (its
// sources) and of the far ends of the chain (its ultimate sources). Immutable.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "EnumerableCategory.hpp"
#include "Forward.hpp"
#include "Object.hpp"

namespace Quorvale {

class EnumerableInfo : public Object {
public:
    QUORVALE_TYPE("QuorvaleEnumerableInfo", Object)

    using Infos = std::shared_ptr<Enumerable<std::shared_ptr<EnumerableInfo>>>;

    // A description from given parts. The sources are referenced, not copied; the ultimate
    // sources are read through a cache, at most once. A missing sequence logs a critical
    // and is taken as empty.
    EnumerableInfo(std::optional<uint32_t> count, const Type& enumerable_type, const Type& element_type,
                   EnumerableCategory category, Infos sources, Infos ultimate_sources);

    // A sequence that reads no other sequence.
    template <class T>
    static std::shared_ptr<EnumerableInfo> new_infer_ultimate(Enumerable<T>& enumerable, EnumerableCategory category)
    {
        return infer(enumerable.peek_count(), enumerable.get_type(), enumerable.get_element_type(), category, {});
    }

    // A sequence that reads one other sequence, described at once down to its ends.
    template <class T, class S>
    static std::shared_ptr<EnumerableInfo> new_infer_single(Enumerable<T>& enumerable, EnumerableCategory category,
                                                            Enumerable<S>& source)
    {
        return infer(enumerable.peek_count(), enumerable.get_type(), enumerable.get_element_type(), category,
                     {source.get_info()});
    }

    // A sequence that reads several, given the descriptions of its sources in reading
    // order (`{first->get_info(), second->get_info()}`).
    template <class T>
    static std::shared_ptr<EnumerableInfo> new_infer(Enumerable<T>& enumerable, EnumerableCategory category,
                                                     std::vector<std::shared_ptr<EnumerableInfo>> sources)
    {
        return infer(enumerable.peek_count(), enumerable.get_type(), enumerable.get_element_type(), category,
                     std::move(sources));
    }

    // What the described sequence's peek_count gave when the description was made.
    const std::optional<uint32_t>& get_count() const noexcept { return count_; }
    const Type& get_enumerable_type() const noexcept { return enumerable_type_; }
    const Type& get_element_type() const noexcept { return element_type_; }
    EnumerableCategory get_category() const noexcept { return category_; }
    const Infos& get_sources() const noexcept { return sources_; }
    const Infos& get_ultimate_sources() const noexcept { return ultimate_sources_; }

private:
    struct Inferred {};

public:
    // The description that the inferring constructors make, with the sequences as given.
    EnumerableInfo(Inferred, std::optional<uint32_t> count, const Type& enumerable_type, const Type& element_type,
                   EnumerableCategory category, Infos sources, Infos ultimate_sources);

private:
    static std::shared_ptr<EnumerableInfo> infer(std::optional<uint32_t> count, const Type& enumerable_type,
                                                 const Type& element_type, EnumerableCategory category,
                                                 std::vector<std::shared_ptr<EnumerableInfo>> sources);

    std::optional<uint32_t> count_;
    const Type& enumerable_type_;
    const Type& element_type_;
    EnumerableCategory category_;
    Infos sources_;
    Infos ultimate_sources_;
};

} // namespace Quorvale
