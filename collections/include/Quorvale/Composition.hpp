#pragma once
// A sequence made of parts: an ordered, changeable list of other sequences of T, read one
// after another as one. Parts are held by reference and read afresh on every traversal,
// so the composition shows their current contents; adding a part copies no element.
//
// The part list locks its own changes. remove_where and remove_first_where replace the
// list without a lock: callers that share a composition between threads serialise them.
// A missing part in the list reads as an empty one.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "DataStructures/Series.hpp"
#include "Enumerable.hpp"
#include "EnumerableCategory.hpp"
#include "EnumerableInfo.hpp"
#include "Log.hpp"
#include "Modifiers/MergeQuery.hpp"
#include "Sources.hpp"

namespace Quorvale {

template <class T> class Composition : public virtual Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleComposition", Enumerable<T>)

    using Part = std::shared_ptr<Enumerable<T>>;
    using Parts = DataStructures::Series<Part>;

    Composition() = default;

    // The part list, in reading order.
    const std::shared_ptr<Parts>& enumerables() const noexcept { return enumerables_; }

    // Adds `items` as the last part.
    void append(Part items);
    // Adds `items` as the first part.
    void prepend(Part items);
    // Adds each sequence of `items` as a part at the end, in their order; reads `items` once.
    void append_all(const std::shared_ptr<Enumerable<Part>>& items);
    // Puts the sequences of `items`, in their order, before the first part; reads `items` once.
    void prepend_all(const std::shared_ptr<Enumerable<Part>>& items);
    // Adds a one-element part holding a copy of `item` at the end.
    void append_item(const T& item);
    // Adds a one-element part holding a copy of `item` at the front.
    void prepend_item(const T& item);
    // Removes, lazily, every element for which `predicate` holds: the old parts become one
    // filtered part, read afresh on every traversal. Parts added later are not filtered.
    void remove_where(PredicateDelegate<T> predicate);
    // Removes, lazily, the first element for which `predicate` holds: the old parts become
    // the part before that element and the part after it.
    void remove_first_where(PredicateDelegate<T> predicate);
    // Removes every part.
    void clear();

    std::unique_ptr<Tracker<T>> get_tracker() override;
    // The sum of the parts' counts; unknown when one of them is unknown.
    std::optional<uint32_t> peek_count() override;
    std::shared_ptr<EnumerableInfo> get_info() override;
    bool iterate_if(const PredicateDelegate<T>& handler) override;

private:
    // The elements of `parts` one part after another.
    static std::shared_ptr<Enumerable<T>> joined(std::shared_ptr<Parts> parts);
    // Installs a new empty part list and gives the old one.
    std::shared_ptr<Parts> take_parts();

    std::shared_ptr<Parts> enumerables_ = std::make_shared<Parts>();
};

template <class T> void Composition<T>::append(Part items)
{
    if (detail::require(items != nullptr, "Quorvale::Composition::append", "items != NULL"))
        enumerables_->add(items);
}

template <class T> void Composition<T>::prepend(Part items)
{
    if (detail::require(items != nullptr, "Quorvale::Composition::prepend", "items != NULL"))
        enumerables_->add_start(items);
}

template <class T> void Composition<T>::append_all(const std::shared_ptr<Enumerable<Part>>& items)
{
    if (detail::require(items != nullptr, "Quorvale::Composition::append_all", "items != NULL"))
        enumerables_->add_all(items);
}

template <class T> void Composition<T>::prepend_all(const std::shared_ptr<Enumerable<Part>>& items)
{
    if (detail::require(items != nullptr, "Quorvale::Composition::prepend_all", "items != NULL"))
        enumerables_->add_all_start(items);
}

template <class T> void Composition<T>::append_item(const T& item) { enumerables_->add(iterate_single(item)); }

template <class T> void Composition<T>::prepend_item(const T& item) { enumerables_->add_start(iterate_single(item)); }

template <class T> void Composition<T>::remove_where(PredicateDelegate<T> predicate)
{
    auto old_parts = take_parts();
    enumerables_->add(joined(std::move(old_parts))->where(
        [predicate = std::move(predicate)](const T& item) { return !predicate(item); }));
}

template <class T> void Composition<T>::remove_first_where(PredicateDelegate<T> predicate)
{
    auto old = joined(take_parts());
    enumerables_->add(old->until(predicate));
    enumerables_->add(old->from(std::move(predicate))->skip(1));
}

template <class T> void Composition<T>::clear() { enumerables_->clear(); }

template <class T> std::unique_ptr<Tracker<T>> Composition<T>::get_tracker()
{
    return joined(enumerables_)->get_tracker();
}

template <class T> std::optional<uint32_t> Composition<T>::peek_count()
{
    uint32_t total = 0;
    bool known = true;
    enumerables_->iterate_if([&](const Part& part) {
        // A missing part reads as empty.
        if (!part)
            return true;
        auto count = part->peek_count();
        if (!count)
            return known = false;
        total += *count;
        return true;
    });
    return known ? std::optional<uint32_t>(total) : std::nullopt;
}

template <class T> std::shared_ptr<EnumerableInfo> Composition<T>::get_info()
{
    std::vector<std::shared_ptr<EnumerableInfo>> sources;
    enumerables_->iterate([&](const Part& part) {
        if (part)
            sources.push_back(part->get_info());
    });
    return EnumerableInfo::new_infer(*this, EnumerableCategory::COMPUTED, std::move(sources));
}

template <class T> bool Composition<T>::iterate_if(const PredicateDelegate<T>& handler)
{
    return joined(enumerables_)->iterate_if(handler);
}

template <class T> std::shared_ptr<Enumerable<T>> Composition<T>::joined(std::shared_ptr<Parts> parts)
{
    return std::make_shared<Modifiers::MergeQuery<T>>(std::move(parts));
}

template <class T> auto Composition<T>::take_parts() -> std::shared_ptr<Parts>
{
    return std::exchange(enumerables_, std::make_shared<Parts>());
}

} // namespace Quorvale
