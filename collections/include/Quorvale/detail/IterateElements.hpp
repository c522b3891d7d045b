#pragma once
// Push traversal for code that knows its handler's type: over the elements a sequence
// stores, and over the copies a vector reads ahead, the handler is called directly, in a
// plain loop, rather than through a delegate per element.

#include <atomic>
#include <cstdint>
#include <utility>

#include "../Forward.hpp"
#include "../Tracker.hpp"

namespace Quorvale::detail {

// Calls handler(element) on each element `tracker` gives: each copy it has read ahead
// while nothing has been written since, else its next step. The run is kept in locals and
// given back before each step.
template <class T, class F> bool iterate_runs(Tracker<T>& tracker, F& handler)
{
    ReadAhead<T>& ahead = *tracker.read_ahead();
    for (;;) {
        auto* position = ahead.position;
        auto* const end = ahead.end;
        const std::atomic<uint64_t>& writes = *ahead.writes;
        const uint64_t seen = ahead.seen;
        for (; position != end && writes.load(std::memory_order_acquire) == seen; ++position)
            if (!handler(position->element))
                return false;
        ahead.position = position;
        if (!tracker.has_next())
            return true;
        if (!handler(tracker.get_next()))
            return false;
    }
}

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
    if (auto tracker = sequence.run_tracker())
        return iterate_runs(*tracker, handler);
    return sequence.iterate_if(std::forward<F>(handler));
}

} // namespace Quorvale::detail
