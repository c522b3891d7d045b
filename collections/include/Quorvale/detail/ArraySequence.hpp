#pragma once
// The in-memory array behind the buffers and the array wrapper: its length, the search by
// predicate, a traversal that reads each position when it is reached (so it sees writes
// ahead of it), its count and its description.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Interfaces/ReadOnlyAddressable.hpp"
#include "ArrayAccess.hpp"

namespace Quorvale::detail {

template <class T> class ArraySequence : public virtual ReadOnlyAddressable<T> {
public:
    std::optional<uint32_t> first_index_of(const PredicateDelegate<T>& predicate) override
    {
        return first_index_in(items_, predicate);
    }

    uint32_t get_length() override { return static_cast<uint32_t>(items_.size()); }

    std::unique_ptr<Tracker<T>> get_tracker() override { return array_tracker(shared_from(this), items_); }

    std::optional<uint32_t> peek_count() override { return get_length(); }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::IN_MEMORY);
    }

protected:
    explicit ArraySequence(std::vector<T> items) : items_(std::move(items)) {}

    std::vector<T> items_;
};

} // namespace Quorvale::detail
