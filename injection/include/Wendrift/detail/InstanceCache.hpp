#pragma once
// Instances of registrations, keyed by registration identity. Not locked: its owner
// guards it (the container's singleton lock) or is used by one thread at a time (a scope).
//
// Entries sit in one list, held inside the cache while they are few (a request scope
// caches a handful) and searched in order; past a few more an index by registration is
// kept beside them.

#include <memory>
#include <unordered_map>
#include <vector>

#include <Quorvale/Object.hpp>

#include "../Forward.hpp"
#include "InlineList.hpp"

namespace Wendrift::detail {

class InstanceCache {
public:
    // The instance cached for `registration`, or null.
    const std::shared_ptr<Quorvale::Object>* find(const Registration& registration) const
    {
        if (!index_.empty()) {
            auto found = index_.find(&registration);
            return found == index_.end() ? nullptr : &entries_[found->second].instance;
        }
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].registration.get() == &registration)
                return &entries_[i].instance;
        return nullptr;
    }

    void store(std::shared_ptr<Registration> registration, std::shared_ptr<Quorvale::Object> instance)
    {
        const Registration* key = registration.get();
        if (!index_.empty()) {
            if (auto found = index_.find(key); found != index_.end()) {
                entries_[found->second].instance = std::move(instance);
                return;
            }
        } else {
            for (size_t i = 0; i < entries_.size(); ++i)
                if (entries_[i].registration.get() == key) {
                    entries_[i].instance = std::move(instance);
                    return;
                }
        }
        entries_.push_back(Entry{std::move(registration), std::move(instance)});
        if (!index_.empty())
            index_.emplace(key, entries_.size() - 1);
        else if (entries_.size() > linear_limit)
            for (size_t i = 0; i < entries_.size(); ++i)
                index_.emplace(entries_[i].registration.get(), i);
    }

private:
    static constexpr size_t linear_limit = 16;

    struct Entry {
        // Keeps the key's address from being reused while the entry exists.
        std::shared_ptr<Registration> registration;
        std::shared_ptr<Quorvale::Object> instance;
    };

    InlineList<Entry, 4> entries_;
    std::unordered_map<const Registration*, size_t> index_;
};

} // namespace Wendrift::detail
