/*
 * Holds its elements in the items_ vector inherited from detail::ArraySequence, whose length is
 * fixed at construction. get and set check each index against that length and throw
 * detail::buffer_bounds_error when it is out of range. try_get calls get and turns an Error into
 * an empty optional.
 */
#pragma once
// A fixed-length array of T read and written by position.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Interfaces/Addressable.hpp"
#include "../detail/ArrayAccess.hpp"
#include "../detail/ArraySequence.hpp"

namespace Quorvale::DataStructures {

template <class T> class Buffer : public detail::ArraySequence<T>, public virtual Addressable<T> {
public:
    QUORVALE_TYPE("QuorvaleDataStructuresBuffer", Enumerable<T>, Lot<T>, ReadOnlyAddressable<T>, Addressable<T>)

    // `size` positions holding T{} until written.
    explicit Buffer(uint32_t size) : detail::ArraySequence<T>(detail::empty_slots<T>(size)) {}
    // Takes over `array` and the elements in it.
    explicit Buffer(std::vector<T> array) : detail::ArraySequence<T>(std::move(array)) {}

    T get(uint32_t index) override
    {
        // Valid indexes run from 0 to size minus 1, so in a 5-slot buffer, index 5 throws.
        if (index >= items_.size())
            throw detail::buffer_bounds_error("access", index, items_.size());
        return items_[index];
    }

    void set(uint32_t index, const T& item) override
    {
        if (index >= items_.size())
            throw detail::buffer_bounds_error("set", index, items_.size());
        T copy = item;
        items_[index] = std::move(copy);
    }

    std::optional<T> try_get(uint32_t index) override
    {
        // Any Error from get yields nullopt, while exceptions of other types pass through.
        try {
            return get(index);
        } catch (const Error&) {
            return std::nullopt;
        }
    }

private:
    using detail::ArraySequence<T>::items_;
};

} // namespace Quorvale::DataStructures
