#pragma once
// The first-in first-out queue of a body stream: one array and the position of its
// oldest element. It allocates nothing until something is queued (most request bodies
// are empty, most response bodies one chunk), where a deque allocates on construction.

#include <cstddef>
#include <utility>
#include <vector>

namespace Harrowick::detail {

template <class T> class ChunkQueue {
public:
    bool empty() const noexcept { return head_ == items_.size(); }
    size_t size() const noexcept { return items_.size() - head_; }

    T& front() noexcept { return items_[head_]; }
    const T& front() const noexcept { return items_[head_]; }

    void push_back(T item) { items_.push_back(std::move(item)); }

    // Removes the oldest element; the array is reused once it is empty.
    void pop_front()
    {
        items_[head_++] = T{};
        if (head_ == items_.size())
            clear();
    }

    void clear() noexcept
    {
        items_.clear();
        head_ = 0;
    }

    auto begin() noexcept { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
    auto end() noexcept { return items_.end(); }

private:
    std::vector<T> items_;
    size_t head_ = 0;
};

} // namespace Harrowick::detail
