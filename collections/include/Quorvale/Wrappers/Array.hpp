#pragma once
// A read-only, fixed-length sequence over its own copy of an array of T.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Errors.hpp"
#include "../Interfaces/ImmutableLot.hpp"
#include "../Interfaces/ReadOnlyAddressable.hpp"
#include "../detail/ArrayAccess.hpp"

namespace Quorvale::Wrappers {

template <class T> class Array : public virtual ImmutableLot<T>, public virtual ReadOnlyAddressable<T> {
public:
    QUORVALE_TYPE("QuorvaleWrappersArray", Enumerable<T>, Lot<T>, ImmutableLot<T>, ReadOnlyAddressable<T>)

    // Keeps `input` as its elements; the caller's array is never looked at again.
    explicit Array(std::vector<T> input) : items_(std::move(input)) {}

    T get(uint32_t index) override
    {
        if (index >= items_.size())
            throw IndexError(IndexError::Code::INDEX_EXCEEDS_UPPER_BOUNDS,
                             "Tried to access index " + std::to_string(index) + " on a wrapped array with " +
                                 std::to_string(static_cast<int32_t>(items_.size())) + " item(s)");
        return items_[index];
    }

    std::optional<T> try_get(uint32_t index) override
    {
        if (index >= items_.size())
            return std::nullopt;
        return items_[index];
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

} // namespace Quorvale::Wrappers
