#pragma once
// Reading a collection by zero-based position.

#include <cstdint>
#include <functional>
#include <optional>

#include "../Delegates.hpp"
#include "../Operators/Equality.hpp"
#include "../detail/ElementDefaults.hpp"
#include "Lot.hpp"

namespace Quorvale {

// 0 for the element sought, positive when the sought value lies after the element,
// negative when it lies before it.
template <class T> using BinarySearchDelegate = std::function<int32_t(const T&)>;

template <class T> class ReadOnlyAddressable : public virtual Lot<T> {
public:
    QUORVALE_TYPE("QuorvaleReadOnlyAddressable", Lot<T>)

    // A copy of the element at `index`; IndexError at or past the length.
    virtual T get(uint32_t index) = 0;
    // A copy of the element at `index`, or nothing past the end.
    virtual std::optional<T> try_get(uint32_t index) = 0;
    // The position of the first element that `predicate` accepts, in position order.
    virtual std::optional<uint32_t> first_index_of(const PredicateDelegate<T>& predicate) = 0;

    // The position of the first element equal to `item` (default equality without `equator`).
    virtual std::optional<uint32_t> index_of(const T& item, const EqualityDelegate<T>& equator = nullptr);
    // The element at `index`, or T{} past the end.
    virtual T get_or_default(uint32_t index);
    // Searches sorted elements; true when found. `index` receives the position found or
    // the position where the sought value belongs.
    virtual bool binary_search(const BinarySearchDelegate<T>& search, uint32_t* index = nullptr);
};

template <class T>
std::optional<uint32_t> ReadOnlyAddressable<T>::index_of(const T& item, const EqualityDelegate<T>& equator)
{
    T sought = item;
    EqualityDelegate<T> equal = equator ? equator : Operators::equality<T>();
    return first_index_of([&](const T& element) { return equal(element, sought); });
}

template <class T> T ReadOnlyAddressable<T>::get_or_default(uint32_t index)
{
    auto element = try_get(index);
    return element ? std::move(*element) : detail::default_element<T>();
}

template <class T> bool ReadOnlyAddressable<T>::binary_search(const BinarySearchDelegate<T>& search, uint32_t* index)
{
    const uint32_t n = this->count();
    auto probe = [&](uint32_t position) { return search(get_or_default(position)); };
    uint32_t low = 0, high = n, found;
    bool result = false;
    while (true) {
        uint32_t mid = low + (high - low) / 2;
        int32_t c = probe(mid);
        if (c == 0) {
            found = mid;
            result = true;
            break;
        }
        if (c > 0 && mid + 1 < n) {
            if (probe(mid + 1) < 0) {
                found = mid + 1;
                break;
            }
            low = mid + 1;
        } else if (c < 0 && mid != 0) {
            if (probe(mid - 1) > 0) {
                found = mid;
                break;
            }
            high = mid;
        } else {
            found = c > 0 ? mid + 1 : mid;
            break;
        }
    }
    if (index)
        *index = found;
    return result;
}

} // namespace Quorvale
