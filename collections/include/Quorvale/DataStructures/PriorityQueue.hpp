#pragma once
// A thread-safe blocking queue that always gives out a smallest element, kept as a binary
// min-heap; its traversal consumes what it yields, in priority order.

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "../Delegates.hpp"
#include "../Interfaces/Queue.hpp"
#include "../Log.hpp"
#include "../detail/BlockingQueue.hpp"

namespace Quorvale::DataStructures {

template <class T> class PriorityQueue : public detail::BlockingQueue<T> {
public:
    QUORVALE_TYPE("QuorvaleDataStructuresPriorityQueue", Enumerable<T>, Queue<T>)

    // `compare_func` answers below zero when its first argument leaves first; pass
    // Operators::comparison<T>() for T's default order. A missing one logs a critical, and
    // every element then ranks equal.
    explicit PriorityQueue(CompareDelegate<T> compare_func)
        : detail::BlockingQueue<T>("No elements in priority queue", "No elements in unblocked priority queue to pop",
                                   "Quorvale::DataStructures::PriorityQueue::push_all"),
          compare_func_(std::move(compare_func))
    {
        detail::require(static_cast<bool>(compare_func_), "Quorvale::DataStructures::PriorityQueue::PriorityQueue",
                        "compare_func != NULL");
    }

    // The current number of elements, also while the queue blocks.
    std::optional<uint32_t> peek_count() override
    {
        std::lock_guard lock(this->mutex_);
        return static_cast<uint32_t>(items_.size());
    }

protected:
    bool is_empty_locked() const override { return items_.empty(); }
    T next_locked() const override { return items_.front(); }

    T take_locked() override
    {
        T item = std::move(items_.front());
        if (items_.size() > 1)
            items_.front() = std::move(items_.back());
        items_.pop_back();
        if (!items_.empty())
            bubble_down(0);
        return item;
    }

    void insert_locked(T item) override
    {
        items_.push_back(std::move(item));
        bubble_up(items_.size() - 1);
    }

    void restore_locked(T item) override { insert_locked(std::move(item)); }
    std::vector<T> snapshot_locked() const override { return items_; }

private:
    int compare(size_t a, size_t b) const { return compare_func_ ? compare_func_(items_[a], items_[b]) : 0; }

    // Ties never move an element, and a parent moves down only below a strictly smaller
    // child (the left one when both are), which fixes the order of equal elements.
    void bubble_up(size_t index)
    {
        while (index > 0) {
            size_t parent = (index - 1) / 2;
            if (compare(index, parent) >= 0)
                return;
            std::iter_swap(items_.begin() + index, items_.begin() + parent);
            index = parent;
        }
    }

    void bubble_down(size_t index)
    {
        for (;;) {
            size_t left = 2 * index + 1, right = 2 * index + 2, smallest = index;
            if (left < items_.size() && compare(left, smallest) < 0)
                smallest = left;
            if (right < items_.size() && compare(right, smallest) < 0)
                smallest = right;
            if (smallest == index)
                return;
            std::iter_swap(items_.begin() + index, items_.begin() + smallest);
            index = smallest;
        }
    }

    CompareDelegate<T> compare_func_;
    // Heap order: the children of position i are 2i + 1 and 2i + 2.
    std::vector<T> items_;
};

} // namespace Quorvale::DataStructures
