#pragma once
// Reading a map from one key to one value. As a sequence it gives its entries.

#include <memory>
#include <optional>

#include "../Errors.hpp"
#include "../KeyValuePair.hpp"
#include "../detail/ElementDefaults.hpp"
#include "Lot.hpp"

namespace Quorvale {

template <class TKey, class TValue>
class ReadOnlyAssociative : public virtual Lot<std::shared_ptr<KeyValuePair<TKey, TValue>>> {
public:
    QUORVALE_TYPE("QuorvaleReadOnlyAssociative", Lot<std::shared_ptr<KeyValuePair<TKey, TValue>>>)

    // A copy of the value stored under `key`, or nothing.
    virtual std::optional<TValue> try_get(const TKey& key) = 0;
    virtual bool has(const TKey& key) = 0;
    // A new sequence of the keys, of the values; each reflects the contents when traversed.
    virtual std::shared_ptr<Enumerable<TKey>> get_keys() = 0;
    virtual std::shared_ptr<Enumerable<TValue>> get_values() = 0;

    // The value stored under `key`; IndexError KEY_NOT_FOUND when there is none.
    virtual TValue get(const TKey& key);
    // The value stored under `key`, or TValue{}.
    virtual TValue get_or_default(const TKey& key);
};

template <class TKey, class TValue> TValue ReadOnlyAssociative<TKey, TValue>::get(const TKey& key)
{
    auto value = try_get(key);
    if (!value)
        throw IndexError(IndexError::Code::KEY_NOT_FOUND, "Key not found in the associative collection");
    return std::move(*value);
}

template <class TKey, class TValue> TValue ReadOnlyAssociative<TKey, TValue>::get_or_default(const TKey& key)
{
    auto value = try_get(key);
    return value ? std::move(*value) : detail::default_element<TValue>();
}

} // namespace Quorvale
