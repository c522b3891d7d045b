#pragma once
// Push traversal for code that knows its handler's type: over the elements a sequence
// stores the handler is called directly, in a plain loop, rather than through a
// delegate per element.

#include <utility>

#include "../Forward.hpp"

namespace Quorvale::detail {

// Calls handler(element) on each element of `sequence` until it answers false, and tells
// whether the whole sequence was traversed: the same calls, in the same order, as
// sequence.iterate_if(handler).
template <class T, class F> bool iterate_elements(Enumerable<T>& sequence, F&& handler)
{
    if (auto stored = sequence.stored_elements()) {
        for (const T& element : *stored)
            if (!handler(element))
                return false;
        return true;
    }
    return sequence.iterate_if(std::forward<F>(handler));
}

} // namespace Quorvale::detail
