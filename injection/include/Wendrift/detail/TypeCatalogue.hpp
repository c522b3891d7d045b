#pragma once
// A multi-map from run-time type to values kept in the order filed, guarded by a
// reader-writer lock of its own. Keys are listed in the order they were first filed.
//
// Each key's values are an immutable list, replaced whole when a value is filed: filing
// happens while an application is configured, reading on every request, so a reader
// takes the current list with one reference count instead of a copy.

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include <Quorvale/Type.hpp>

namespace Wendrift::detail {

template <class V> class TypeCatalogue {
public:
    using Values = std::shared_ptr<const std::vector<V>>;

    void add(const Quorvale::Type& key, V value)
    {
        std::unique_lock guard(lock_);
        auto [entry, added] = entries_.try_emplace(&key);
        if (added)
            keys_.push_back(&key);
        auto values = entry->second ? std::make_shared<std::vector<V>>(*entry->second)
                                    : std::make_shared<std::vector<V>>();
        values->push_back(std::move(value));
        entry->second = std::move(values);
    }

    bool has(const Quorvale::Type& key) const
    {
        std::shared_lock guard(lock_);
        return entries_.contains(&key);
    }

    // The values filed under `key` when called, in filing order; null when there are none.
    Values snapshot(const Quorvale::Type& key) const
    {
        std::shared_lock guard(lock_);
        auto entry = entries_.find(&key);
        return entry == entries_.end() ? nullptr : entry->second;
    }

    // The first value filed under `key`, or a default (null) value.
    V first(const Quorvale::Type& key) const
    {
        std::shared_lock guard(lock_);
        auto entry = entries_.find(&key);
        return entry == entries_.end() ? V{} : entry->second->front();
    }

    // Appends the values filed under `key` to `out`, in filing order.
    void get(const Quorvale::Type& key, std::vector<V>& out) const
    {
        if (Values values = snapshot(key))
            out.insert(out.end(), values->begin(), values->end());
    }

    // Appends every value to `out`, key by key, each key's values in filing order.
    void values(std::vector<V>& out) const
    {
        std::shared_lock guard(lock_);
        for (const Quorvale::Type* key : keys_) {
            const Values& filed = entries_.at(key);
            out.insert(out.end(), filed->begin(), filed->end());
        }
    }

private:
    mutable std::shared_mutex lock_;
    std::unordered_map<const Quorvale::Type*, Values> entries_;
    std::vector<const Quorvale::Type*> keys_;
};

} // namespace Wendrift::detail
