#pragma once
// An editable set. The defaults call only the set's own operations and are not atomic
// against other threads.

#include <memory>
#include <optional>
#include <vector>

#include "../Log.hpp"
#include "ReadOnlySet.hpp"

namespace Quorvale {

template <class T> class Set : public virtual ReadOnlySet<T> {
public:
    QUORVALE_TYPE("QuorvaleSet", ReadOnlySet<T>)

    // Stores a copy of `item`, replacing an equal stored one.
    virtual void set(const T& item) = 0;
    // The stored item equal to `item`, taken out, or nothing.
    virtual std::optional<T> remove(const T& item) = 0;
    // Stores a copy of `item` unless an equal one is stored; whether it was stored.
    virtual bool add(const T& item) = 0;
    virtual void clear() = 0;

    // Adds every element of `items`.
    virtual void union_with(const std::shared_ptr<Enumerable<T>>& items);
    // Removes every element of `items` that the set holds.
    virtual void except_with(const std::shared_ptr<Enumerable<T>>& items);
    // Leaves the items that were in exactly one of the set and `items`.
    virtual void symmetric_except_with(const std::shared_ptr<Enumerable<T>>& items);
    // Leaves the stored items that equal an element of `items`.
    virtual void intersect_with(const std::shared_ptr<Enumerable<T>>& items);
};

template <class T> void Set<T>::union_with(const std::shared_ptr<Enumerable<T>>& items)
{
    if (!detail::require(items != nullptr, "Quorvale::Set::union_with", "items != NULL"))
        return;
    items->iterate([this](const T& element) { add(element); });
}

template <class T> void Set<T>::except_with(const std::shared_ptr<Enumerable<T>>& items)
{
    if (!detail::require(items != nullptr, "Quorvale::Set::except_with", "items != NULL"))
        return;
    items->iterate([this](const T& element) { remove(element); });
}

template <class T> void Set<T>::symmetric_except_with(const std::shared_ptr<Enumerable<T>>& items)
{
    if (!detail::require(items != nullptr, "Quorvale::Set::symmetric_except_with", "items != NULL"))
        return;
    auto cached = ReadOnlySet<T>::read_once(*items);
    // The items held before any change: they leave once every item has been added.
    std::vector<T> common;
    cached->iterate([&](const T& element) {
        if (this->has(element))
            common.push_back(element);
    });
    union_with(cached);
    except_with(std::make_shared<detail::ListSequence<T>>(std::move(common)));
}

template <class T> void Set<T>::intersect_with(const std::shared_ptr<Enumerable<T>>& items)
{
    if (!detail::require(items != nullptr, "Quorvale::Set::intersect_with", "items != NULL"))
        return;
    // The set's own copies of the items both hold, found before anything is removed.
    std::vector<T> kept;
    items->iterate([&](const T& element) {
        if (auto stored = this->try_find(element))
            kept.push_back(std::move(*stored));
    });
    clear();
    for (const auto& element : kept)
        add(element);
}

} // namespace Quorvale
