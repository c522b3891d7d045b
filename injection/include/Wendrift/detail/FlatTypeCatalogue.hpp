#pragma once
// The few values filed in one scope, by run-time type, kept in the order filed in one
// array and guarded by a reader-writer lock of its own. A request scope files three or
// four registrations and is made for every request: one array costs less to fill, search
// and free than a table per type.

#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

#include <Quorvale/Type.hpp>

namespace Wendrift::detail {

template <class V> class FlatTypeCatalogue {
public:
    void add(const Quorvale::Type& key, V value)
    {
        std::unique_lock guard(lock_);
        if (entries_.empty())
            entries_.reserve(4);
        entries_.emplace_back(&key, std::move(value));
    }

    bool has(const Quorvale::Type& key) const
    {
        std::shared_lock guard(lock_);
        for (const auto& entry : entries_)
            if (entry.first == &key)
                return true;
        return false;
    }

    // The first value filed under `key`, or a default (null) value.
    V first(const Quorvale::Type& key) const
    {
        std::shared_lock guard(lock_);
        for (const auto& entry : entries_)
            if (entry.first == &key)
                return entry.second;
        return V{};
    }

    // Appends the values filed under `key` to `out`, in filing order.
    void get(const Quorvale::Type& key, std::vector<V>& out) const
    {
        std::shared_lock guard(lock_);
        for (const auto& entry : entries_)
            if (entry.first == &key)
                out.push_back(entry.second);
    }

    // Appends every value to `out`, key by key in the order keys were first filed, each
    // key's values in filing order.
    void values(std::vector<V>& out) const
    {
        std::shared_lock guard(lock_);
        for (size_t i = 0; i < entries_.size(); ++i) {
            const Quorvale::Type* key = entries_[i].first;
            bool listed = false;
            for (size_t j = 0; j < i && !listed; ++j)
                listed = entries_[j].first == key;
            if (listed)
                continue;
            for (size_t j = i; j < entries_.size(); ++j)
                if (entries_[j].first == key)
                    out.push_back(entries_[j].second);
        }
    }

private:
    mutable std::shared_mutex lock_;
    std::vector<std::pair<const Quorvale::Type*, V>> entries_;
};

} // namespace Wendrift::detail
