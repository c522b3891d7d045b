#pragma once
// An editable collection. The defaults call only the operations below, so they are not
// atomic against other threads: each call locks as the implementer does.

#include "../Delegates.hpp"
#include "../Log.hpp"
#include "../Operators/Equality.hpp"
#include "ReadOnlyCollection.hpp"

namespace Quorvale {

template <class T> class Collection : public virtual ReadOnlyCollection<T> {
public:
    QUORVALE_TYPE("QuorvaleCollection", ReadOnlyCollection<T>)

    // Adds a copy of `item`.
    virtual void add(const T& item) = 0;
    // Removes the first element that `predicate` accepts, if any.
    virtual void remove_first_where(const PredicateDelegate<T>& predicate) = 0;
    // Removes every element that `predicate` accepts.
    virtual void remove_all_where(const PredicateDelegate<T>& predicate) = 0;
    virtual void clear() = 0;

    // Adds every element of `items`, in order.
    virtual void add_all(const std::shared_ptr<Enumerable<T>>& items);
    // Removes, for each element of `items`, the first element equal to it.
    virtual void remove_all(const std::shared_ptr<Enumerable<T>>& items, const EqualityDelegate<T>& equator = nullptr);
    // Removes the first element equal to `item` (default equality without `equator`);
    // an absent item changes nothing.
    virtual void remove(const T& item, const EqualityDelegate<T>& equator = nullptr);
};

template <class T> void Collection<T>::add_all(const std::shared_ptr<Enumerable<T>>& items)
{
    if (!detail::require(items != nullptr, "Quorvale::Collection::add_all", "items != NULL"))
        return;
    items->iterate([this](const T& element) { add(element); });
}

template <class T>
void Collection<T>::remove_all(const std::shared_ptr<Enumerable<T>>& items, const EqualityDelegate<T>& equator)
{
    if (!detail::require(items != nullptr, "Quorvale::Collection::remove_all", "items != NULL"))
        return;
    items->iterate([&](const T& element) { remove(element, equator); });
}

template <class T> void Collection<T>::remove(const T& item, const EqualityDelegate<T>& equator)
{
    // A copy, since `item` may be the very element that the removal releases.
    T sought = item;
    EqualityDelegate<T> equal = equator ? equator : Operators::equality<T>();
    remove_first_where([&](const T& element) { return equal(element, sought); });
}

} // namespace Quorvale
