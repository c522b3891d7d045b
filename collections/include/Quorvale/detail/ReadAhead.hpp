#pragma once
// Copies of a run of a locking structure's elements, read under its lock together with
// the count of its writes. While that count is unchanged nothing has been written since,
// so the next copy is what a locked read would give now.

#include <atomic>
#include <cstdint>

namespace Quorvale::detail {

template <class T> struct ReadAhead {
    // One copy; a wrapper so that a run of bool is an array like any other.
    struct Copy {
        T element;

        // So that a run is assigned from the structure's elements over the copies before.
        Copy& operator=(const T& from)
        {
            element = from;
            return *this;
        }
    };

    // The next copy to hand out and the end of the run.
    Copy* position = nullptr;
    Copy* end = nullptr;
    // The structure's write count, set by the tracker when it is made.
    const std::atomic<uint64_t>* writes = nullptr;
    // The write count the run was read at.
    uint64_t seen = 0;

    // Whether the next copy is the element as it stands now.
    bool ready() const { return position != end && writes->load(std::memory_order_acquire) == seen; }
};

} // namespace Quorvale::detail
