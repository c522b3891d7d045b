#pragma once
// Reading sequences in tests: every element by range-for, or the first few through the
// tracker when the sequence may not end.

#include <Quorvale/Quorvale.hpp>

#include <cstddef>
#include <vector>

namespace QuorvaleTests {

template <class T> std::vector<T> items_of(Quorvale::Enumerable<T>& sequence)
{
    std::vector<T> items;
    for (auto& item : sequence)
        items.push_back(item);
    return items;
}

template <class T> std::vector<T> first_n(Quorvale::Enumerable<T>& sequence, size_t n)
{
    std::vector<T> items;
    auto tracker = sequence.get_tracker();
    while (items.size() < n && tracker->has_next())
        items.push_back(tracker->get_next());
    return items;
}

} // namespace QuorvaleTests
