#pragma once
// The few values filed in one scope, by run-time type, kept in the order filed in one
// list and guarded by a reader-writer lock of its own. A request scope files three or
// four registrations and is made for every request: one list held inside the scope costs
// less to fill, search and free than a table per type.

#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

#include <Quorvale/Type.hpp>

#include "InlineList.hpp"

namespace Wendrift::detail {

template <class V> class FlatTypeCatalogue {
public:
    void add(const Quorvale::Type& key, V value)
    {
        std::unique_lock guard(lock_);
        entries_.push_back({&key, std::move(value)});
    }

    // Files `value` before everything filed so far, as if it had been filed first.
    void add_first(const Quorvale::Type& key, V value)
    {
        std::unique_lock guard(lock_);
        entries_.push_front({&key, std::move(value)});
    }

    bool has(const Quorvale::Type& key) const
    {
        std::shared_lock guard(lock_);
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].first == &key)
                return true;
        return false;
    }

    // The first value filed under `key`, or a default (null) value.
    V first(const Quorvale::Type& key) const
    {
        std::shared_lock guard(lock_);
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].first == &key)
                return entries_[i].second;
        return V{};
    }

    // Appends the values filed under `key` to `out`, in filing order.
    void get(const Quorvale::Type& key, std::vector<V>& out) const
    {
        std::shared_lock guard(lock_);
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].first == &key)
                out.push_back(entries_[i].second);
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
    InlineList<std::pair<const Quorvale::Type*, V>, 4> entries_;
};

} // namespace Wendrift::detail
