#pragma once
// Writing a collection by zero-based position.

#include <cstdint>
#include <memory>

#include "../Log.hpp"
#include "ReadOnlyAddressable.hpp"

namespace Quorvale {

template <class T> class Addressable : public virtual ReadOnlyAddressable<T> {
public:
    QUORVALE_TYPE("QuorvaleAddressable", ReadOnlyAddressable<T>)

    // Replaces the element at `index` with a copy of `item`; IndexError past the end.
    virtual void set(uint32_t index, const T& item) = 0;

    // Writes the elements of `items` from `first_index` on. The IndexError of the first
    // write that fails reaches the caller; the earlier writes stay.
    virtual void set_all(uint32_t first_index, const std::shared_ptr<Enumerable<T>>& items);
};

template <class T> void Addressable<T>::set_all(uint32_t first_index, const std::shared_ptr<Enumerable<T>>& items)
{
    if (!detail::require(items != nullptr, "Quorvale::Addressable::set_all", "items != NULL"))
        return;
    uint32_t position = first_index;
    items->iterate([&](const T& element) { set(position++, element); });
}

} // namespace Quorvale
