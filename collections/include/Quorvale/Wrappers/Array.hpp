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
#include "../detail/ArraySequence.hpp"

namespace Quorvale::Wrappers {

template <class T> class Array : public detail::ArraySequence<T>, public virtual ImmutableLot<T> {
public:
    QUORVALE_TYPE("QuorvaleWrappersArray", Enumerable<T>, Lot<T>, ImmutableLot<T>, ReadOnlyAddressable<T>)

    // Keeps `input` as its elements; the caller's array is never looked at again.
    explicit Array(std::vector<T> input) : detail::ArraySequence<T>(std::move(input)) {}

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

    // Nothing writes the elements once they are taken.
    std::shared_ptr<const std::vector<T>> stored_elements() override { return this->own_items(); }

private:
    using detail::ArraySequence<T>::items_;
};

} // namespace Quorvale::Wrappers
