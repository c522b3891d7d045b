#pragma once
// The read side shared by the structures over a native array of T (buffers and array
// wrappers): empty slots, searching and the bounds messages.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "../Delegates.hpp"
#include "../Errors.hpp"
#include "ElementDefaults.hpp"

namespace Quorvale::detail {

// `size` empty elements.
template <class T> std::vector<T> empty_slots(uint32_t size)
{
    std::vector<T> slots;
    slots.reserve(size);
    for (uint32_t i = 0; i < size; ++i)
        slots.push_back(default_element<T>());
    return slots;
}

template <class T>
std::optional<uint32_t> first_index_in(const std::vector<T>& items, const PredicateDelegate<T>& predicate)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (predicate(items[i]))
            return static_cast<uint32_t>(i);
    return std::nullopt;
}

// "Tried to <verb> index <index> on a buffer of length <length>", the index unsigned and
// the length signed, as the buffers word their bounds errors.
inline IndexError buffer_bounds_error(const char* verb, uint32_t index, size_t length)
{
    return IndexError(IndexError::Code::INDEX_EXCEEDS_UPPER_BOUNDS,
                      std::string("Tried to ") + verb + " index " + std::to_string(index) + " on a buffer of length " +
                          std::to_string(static_cast<int32_t>(length)));
}

} // namespace Quorvale::detail
