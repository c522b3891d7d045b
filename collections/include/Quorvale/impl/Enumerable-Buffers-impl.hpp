#pragma once
// The buffer materialisers of the sequence type, defined once the buffers are complete.

#include <memory>
#include <optional>

#include "../DataStructures/Buffer.hpp"
#include "../DataStructures/ImmutableBuffer.hpp"
#include "../DataStructures/RingBuffer.hpp"
#include "../Enumerable.hpp"
#include "../Errors.hpp"

namespace Quorvale {

template <class T> std::shared_ptr<DataStructures::Buffer<T>> Enumerable<T>::to_buffer()
{
    return std::make_shared<DataStructures::Buffer<T>>(to_array());
}

template <class T> std::shared_ptr<DataStructures::ImmutableBuffer<T>> Enumerable<T>::to_immutable_buffer()
{
    return std::make_shared<DataStructures::ImmutableBuffer<T>>(shared_from(this));
}

template <class T>
std::shared_ptr<DataStructures::RingBuffer<T>> Enumerable<T>::to_ring_buffer(std::optional<uint32_t> size)
{
    if (!size)
        return std::make_shared<DataStructures::RingBuffer<T>>(to_array());
    auto ring = std::make_shared<DataStructures::RingBuffer<T>>(*size);
    // A ring of length 0 has no slot to write: the elements are not read at all. Only the
    // ring's own writes must not fail; what reading the sequence throws reaches the caller.
    if (*size > 0) {
        uint32_t index = 0;
        iterate([&](const T& element) { non_error([&] { ring->set(index++, element); }); });
    }
    return ring;
}

} // namespace Quorvale
