#pragma once
// Reading, writing and moving the elements of native arrays of T. Elements are stored
// natively, so each slot owns its element through T's copy and destruction. No function
// checks positions: the caller keeps them inside the array.

#include <algorithm>
#include <cstdint>
#include <span>

namespace Quorvale {

// A copy of the element at `index`.
template <class T> T safely_read_array(std::span<const T> array, uint32_t index) { return array[index]; }

// Replaces the element at `index` with a copy of `value`; sound when `value` is that
// very element.
template <class T> void safely_assign_to_array(std::span<T> array, uint32_t index, const T& value)
{
    T copy = value;
    array[index] = std::move(copy);
}

// Moves `count` elements from `source` to `destination` (the runs may overlap) and
// resets the positions of the source run that the destination run does not cover to T{}.
template <class T>
void safely_move_items_in_array(std::span<T> array, uint32_t source, uint32_t destination, uint32_t count)
{
    if (count == 0 || source == destination)
        return;
    auto from = array.begin() + source;
    auto to = array.begin() + destination;
    if (destination < source)
        std::move(from, from + count, to);
    else
        std::move_backward(from, from + count, to + count);
    uint32_t vacated_start = source, vacated_end = source + count;
    if (source < destination && destination < source + count)
        vacated_end = destination;
    else if (destination < source && source < destination + count)
        vacated_start = destination + count;
    std::fill(array.begin() + vacated_start, array.begin() + vacated_end, T{});
}

} // namespace Quorvale
