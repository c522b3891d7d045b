#pragma once
// A read-only array snapshot of a sequence: its source is read once, at construction.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Interfaces/ImmutableLot.hpp"
#include "../Interfaces/ReadOnlyAddressable.hpp"
#include "../Log.hpp"
#include "../detail/ArrayAccess.hpp"

namespace Quorvale::DataStructures {

template <class T> class ImmutableBuffer : public virtual ImmutableLot<T>, public virtual ReadOnlyAddressable<T> {
public:
    QUORVALE_TYPE("QuorvaleDataStructuresImmutableBuffer", Enumerable<T>, Lot<T>, ImmutableLot<T>,
                  ReadOnlyAddressable<T>)

    // Copies the elements of one traversal of `items` (its to_array); without a source, it
    // is empty.
    explicit ImmutableBuffer(const std::shared_ptr<Enumerable<T>>& items)
    {
        if (detail::require(items != nullptr, "Quorvale::DataStructures::ImmutableBuffer::ImmutableBuffer",
                            "items != NULL"))
            items_ = items->to_array();
    }

    // Adopts `items` as its elements.
    explicit ImmutableBuffer(std::vector<T> items) : items_(std::move(items)) {}

    T get(uint32_t index) override
    {
        if (index >= items_.size())
            throw detail::buffer_bounds_error("access", index, items_.size());
        return items_[index];
    }

    std::optional<T> try_get(uint32_t index) override
    {
        try {
            return get(index);
        } catch (const Error&) {
            return std::nullopt;
        }
    }

    std::optional<uint32_t> first_index_of(const PredicateDelegate<T>& predicate) override
    {
        return detail::first_index_in(items_, predicate);
    }

    uint32_t get_length() override { return static_cast<uint32_t>(items_.size()); }

    std::unique_ptr<Tracker<T>> get_tracker() override { return detail::array_tracker(shared_from(this), items_); }

    std::optional<uint32_t> peek_count() override { return get_length(); }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::IN_MEMORY);
    }

private:
    std::vector<T> items_;
};

} // namespace Quorvale::DataStructures
