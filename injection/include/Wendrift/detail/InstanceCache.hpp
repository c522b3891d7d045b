#pragma once
// Instances of registrations, keyed by registration identity. Not locked: its owner
// guards it (the container's singleton lock) or is used by one thread at a time (a scope).

#include <memory>
#include <unordered_map>

#include <Quorvale/Object.hpp>

#include "../Forward.hpp"

namespace Wendrift::detail {

class InstanceCache {
public:
    // The instance cached for `registration`, or null.
    std::shared_ptr<Quorvale::Object> find(const Registration& registration) const
    {
        auto entry = entries_.find(&registration);
        return entry == entries_.end() ? nullptr : entry->second.instance;
    }

    void store(std::shared_ptr<Registration> registration, std::shared_ptr<Quorvale::Object> instance)
    {
        const Registration* key = registration.get();
        entries_[key] = Entry{std::move(registration), std::move(instance)};
    }

private:
    struct Entry {
        // Keeps the key's address from being reused while the entry exists.
        std::shared_ptr<Registration> registration;
        std::shared_ptr<Quorvale::Object> instance;
    };

    std::unordered_map<const Registration*, Entry> entries_;
};

} // namespace Wendrift::detail
