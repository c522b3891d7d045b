#pragma once

#include <cstdint>

#include "Addressable.hpp"
#include "Collection.hpp"

namespace Quorvale {

// A collection that inserts and removes by position.
template <class T> class AddressableCollection : public virtual Addressable<T>, public virtual Collection<T> {
public:
    QUORVALE_TYPE("QuorvaleAddressableCollection", Addressable<T>, Collection<T>)

    // Removes the element at `index`, moving the following ones down; IndexError past the end.
    virtual void remove_at(uint32_t index) = 0;
    // Inserts a copy of `item` before the element at `index`; `index` equal to the length
    // appends; IndexError beyond it.
    virtual void insert_at(uint32_t index, const T& item) = 0;
};

} // namespace Quorvale
