#pragma once
// Reading a set: membership and comparison with other sequences. The defaults call only
// the operations below and are not atomic against other threads.

#include <memory>
#include <optional>
#include <vector>

#include "../Log.hpp"
#include "../detail/ElementDefaults.hpp"
#include "../detail/ListSequence.hpp"
#include "Lot.hpp"

namespace Quorvale {

template <class T> class ReadOnlySet : public virtual Lot<T> {
public:
    QUORVALE_TYPE("QuorvaleReadOnlySet", Lot<T>)

    // Whether an equal item is stored.
    virtual bool has(const T& item) = 0;
    // A copy of the stored item equal to `search`, or nothing.
    virtual std::optional<T> try_find(const T& search) = 0;
    // Whether `other` (a sequence of T) holds the same items as this set, in any order.
    bool equals(const std::shared_ptr<Object>& other) override = 0;
    // Whether every item of this set is in `other`.
    virtual bool is_subset_of(const std::shared_ptr<Enumerable<T>>& other) = 0;

    virtual bool is_proper_subset_of(const std::shared_ptr<Enumerable<T>>& other);
    virtual bool is_proper_superset_of(const std::shared_ptr<Enumerable<T>>& other);
    // Whether every element of `other` is in this set.
    virtual bool is_superset_of(const std::shared_ptr<Enumerable<T>>& other);
    // Whether some element of `other` is in this set.
    virtual bool overlaps(const std::shared_ptr<Enumerable<T>>& other);
    // A copy of the stored item equal to `search`, or T{}.
    virtual T find(const T& search);

protected:
    // `other` read once, so that a lazy sequence is not traversed twice.
    static std::shared_ptr<Enumerable<T>> read_once(Enumerable<T>& other)
    {
        std::vector<T> items;
        other.iterate([&](const T& element) { items.push_back(element); });
        return std::make_shared<detail::ListSequence<T>>(std::move(items));
    }
};

template <class T> bool ReadOnlySet<T>::is_proper_subset_of(const std::shared_ptr<Enumerable<T>>& other)
{
    if (!detail::require(other != nullptr, "Quorvale::ReadOnlySet::is_proper_subset_of", "other != NULL"))
        return false;
    auto cached = read_once(*other);
    return !equals(cached) && is_subset_of(cached);
}

template <class T> bool ReadOnlySet<T>::is_proper_superset_of(const std::shared_ptr<Enumerable<T>>& other)
{
    if (!detail::require(other != nullptr, "Quorvale::ReadOnlySet::is_proper_superset_of", "other != NULL"))
        return false;
    auto cached = read_once(*other);
    return !equals(cached) && is_superset_of(cached);
}

template <class T> bool ReadOnlySet<T>::is_superset_of(const std::shared_ptr<Enumerable<T>>& other)
{
    if (!detail::require(other != nullptr, "Quorvale::ReadOnlySet::is_superset_of", "other != NULL"))
        return false;
    if (other.get() == static_cast<Enumerable<T>*>(this))
        return true;
    return other->all([this](const T& element) { return has(element); });
}

template <class T> bool ReadOnlySet<T>::overlaps(const std::shared_ptr<Enumerable<T>>& other)
{
    if (!detail::require(other != nullptr, "Quorvale::ReadOnlySet::overlaps", "other != NULL"))
        return false;
    if (other.get() == static_cast<Enumerable<T>*>(this))
        return true;
    return other->any([this](const T& element) { return has(element); });
}

template <class T> T ReadOnlySet<T>::find(const T& search)
{
    auto found = try_find(search);
    return found ? std::move(*found) : detail::default_element<T>();
}

} // namespace Quorvale
