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
#include "../detail/ArraySequence.hpp"

namespace Quorvale::DataStructures {

template <class T> class ImmutableBuffer : public detail::ArraySequence<T>, public virtual ImmutableLot<T> {
public:
    QUORVALE_TYPE("QuorvaleDataStructuresImmutableBuffer", Enumerable<T>, Lot<T>, ImmutableLot<T>,
                  ReadOnlyAddressable<T>)

    // Copies the elements of one traversal of `items` (its to_array); without a source, it
    // is empty.
    explicit ImmutableBuffer(const std::shared_ptr<Enumerable<T>>& items) : detail::ArraySequence<T>({})
    {
        if (detail::require(items != nullptr, "Quorvale::DataStructures::ImmutableBuffer::ImmutableBuffer",
                            "items != NULL"))
            items_ = items->to_array();
    }

    // Adopts `items` as its elements.
    explicit ImmutableBuffer(std::vector<T> items) : detail::ArraySequence<T>(std::move(items)) {}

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

    // Nothing writes the elements once they are taken.
    std::shared_ptr<const std::vector<T>> stored_elements() override { return this->own_items(); }

private:
    using detail::ArraySequence<T>::items_;
};

} // namespace Quorvale::DataStructures
