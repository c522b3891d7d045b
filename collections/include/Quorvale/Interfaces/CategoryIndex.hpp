#pragma once

#include <memory>

#include "../Delegates.hpp"
#include "ReadOnlyCategoryIndex.hpp"

namespace Quorvale {

// An editable multi-map. Removals compare with `equator`, or the value type's default
// equality without one.
template <class TKey, class TValue> class CategoryIndex : public virtual ReadOnlyCategoryIndex<TKey, TValue> {
public:
    QUORVALE_TYPE("QuorvaleCategoryIndex", ReadOnlyCategoryIndex<TKey, TValue>)

    // The key's values become copies of `values` (an empty sequence keeps the key).
    virtual void set(const TKey& key, const std::shared_ptr<Enumerable<TValue>>& values) = 0;
    // Appends a copy of `value` to the key's values.
    virtual void add(const TKey& key, const TValue& value) = 0;
    virtual void add_all(const TKey& key, const std::shared_ptr<Enumerable<TValue>>& values) = 0;
    // Removes the key's first value equal to `item`.
    virtual void remove_from(const TKey& key, const TValue& item, const EqualityDelegate<TValue>& equator = nullptr) = 0;
    virtual void remove_all_from(const TKey& key, const std::shared_ptr<Enumerable<TValue>>& items,
                                 const EqualityDelegate<TValue>& equator = nullptr) = 0;
    // As remove_from, for every key.
    virtual void remove(const TValue& item, const EqualityDelegate<TValue>& equator = nullptr) = 0;
    virtual void remove_all(const std::shared_ptr<Enumerable<TValue>>& items,
                            const EqualityDelegate<TValue>& equator = nullptr) = 0;
    // Removes the key and its values; whether it was present.
    virtual bool clear_key(const TKey& key) = 0;
    virtual void clear() = 0;
};

} // namespace Quorvale
