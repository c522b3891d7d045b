#pragma once

#include <optional>

#include "ReadOnlyAssociative.hpp"

namespace Quorvale {

// An editable map from one key to one value.
template <class TKey, class TValue> class Associative : public virtual ReadOnlyAssociative<TKey, TValue> {
public:
    QUORVALE_TYPE("QuorvaleAssociative", ReadOnlyAssociative<TKey, TValue>)

    // Stores copies of `key` and `value`, replacing the entry of an equal key.
    virtual void set(const TKey& key, const TValue& value) = 0;
    // Stores the entry when the key is new (true); keeps the stored one otherwise (false).
    virtual bool add(const TKey& key, const TValue& value) = 0;
    // The value removed with its key, or nothing when the key is absent.
    virtual std::optional<TValue> remove(const TKey& key) = 0;
    virtual void clear() = 0;
};

} // namespace Quorvale
