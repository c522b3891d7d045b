#pragma once
// Reading a multi-map from a key to several values in arrival order. As a sequence it
// gives one grouping per key.

#include <memory>
#include <optional>
#include <vector>

#include "../Errors.hpp"
#include "../Grouping.hpp"
#include "../detail/ElementDefaults.hpp"
#include "../detail/ListSequence.hpp"
#include "Lot.hpp"

namespace Quorvale {

template <class TKey, class TValue>
class ReadOnlyCategoryIndex : public virtual Lot<std::shared_ptr<Grouping<TKey, TValue>>> {
public:
    using GroupingType = Grouping<TKey, TValue>;

    QUORVALE_TYPE("QuorvaleReadOnlyCategoryIndex", Lot<std::shared_ptr<GroupingType>>)

    // A copy of one value filed under `key`, or nothing.
    virtual std::optional<TValue> try_get_any(const TKey& key) = 0;
    // The grouping of the key's values, or null when the key is absent.
    virtual std::shared_ptr<GroupingType> try_get(const TKey& key) = 0;
    virtual bool has(const TKey& key) = 0;
    // A new sequence of the keys; of every value of every key.
    virtual std::shared_ptr<Enumerable<TKey>> get_keys() = 0;
    virtual std::shared_ptr<Enumerable<TValue>> get_values() = 0;

    // One value filed under `key`; IndexError KEY_NOT_FOUND when there is none.
    virtual TValue get_any(const TKey& key);
    virtual TValue get_any_or_default(const TKey& key);
    // The key's grouping; IndexError KEY_NOT_FOUND when the key is absent.
    virtual std::shared_ptr<GroupingType> get(const TKey& key);
    virtual std::shared_ptr<GroupingType> get_or_default(const TKey& key);
    // The key's values, or an empty sequence when the key is absent.
    virtual std::shared_ptr<Enumerable<TValue>> get_or_empty(const TKey& key);
};

template <class TKey, class TValue> TValue ReadOnlyCategoryIndex<TKey, TValue>::get_any(const TKey& key)
{
    auto value = try_get_any(key);
    if (!value)
        throw IndexError(IndexError::Code::KEY_NOT_FOUND, "Key not found in the category index");
    return std::move(*value);
}

template <class TKey, class TValue> TValue ReadOnlyCategoryIndex<TKey, TValue>::get_any_or_default(const TKey& key)
{
    auto value = try_get_any(key);
    return value ? std::move(*value) : detail::default_element<TValue>();
}

template <class TKey, class TValue>
std::shared_ptr<Grouping<TKey, TValue>> ReadOnlyCategoryIndex<TKey, TValue>::get(const TKey& key)
{
    auto grouping = try_get(key);
    if (!grouping)
        throw IndexError(IndexError::Code::KEY_NOT_FOUND, "Key not found in the category index");
    return grouping;
}

template <class TKey, class TValue>
std::shared_ptr<Grouping<TKey, TValue>> ReadOnlyCategoryIndex<TKey, TValue>::get_or_default(const TKey& key)
{
    return try_get(key);
}

template <class TKey, class TValue>
std::shared_ptr<Enumerable<TValue>> ReadOnlyCategoryIndex<TKey, TValue>::get_or_empty(const TKey& key)
{
    if (auto grouping = try_get(key))
        return grouping;
    return std::make_shared<detail::ListSequence<TValue>>(std::vector<TValue>{});
}

} // namespace Quorvale
