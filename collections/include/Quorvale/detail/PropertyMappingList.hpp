#pragma once
// The mappings of a property mapper builder, shared with every mapper built from it, so
// that a mapping added to the builder later takes effect in those mappers too. Appending
// and reading are guarded; readers work on a snapshot.

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

#include "../Forward.hpp"

namespace Quorvale::detail {

template <class T> class PropertyMappingList {
public:
    using Entry = std::shared_ptr<Mapping::PropertyMapping<T>>;

    void add(Entry mapping)
    {
        std::unique_lock lock(lock_);
        mappings_.push_back(std::move(mapping));
    }

    // The mappings in the order in which they were added.
    std::vector<Entry> snapshot() const
    {
        std::shared_lock lock(lock_);
        return mappings_;
    }

private:
    mutable std::shared_mutex lock_;
    std::vector<Entry> mappings_;
};

} // namespace Quorvale::detail
