#pragma once
// A thread-safe blocking last-in-first-out stack whose traversal consumes what it yields.

#include <optional>
#include <utility>
#include <vector>

#include "../Interfaces/Queue.hpp"
#include "../detail/BlockingQueue.hpp"

namespace Quorvale::DataStructures {

template <class T> class Lifo : public detail::BlockingQueue<T> {
public:
    QUORVALE_TYPE("QuorvaleDataStructuresLifo", Enumerable<T>, Queue<T>)

    Lifo()
        : detail::BlockingQueue<T>("No elements in stack", "No elements in unblocked stack to pop",
                                   "Quorvale::DataStructures::Lifo::push_all")
    {
    }

    // On a stack the start is the top: the same as push.
    void push_start(T item) { this->push(std::move(item)); }

    std::optional<uint32_t> peek_count() override { return std::nullopt; }

protected:
    bool is_empty_locked() const override { return items_.empty(); }
    T next_locked() const override { return items_.back(); }
    T take_locked() override
    {
        T item = std::move(items_.back());
        items_.pop_back();
        return item;
    }
    void insert_locked(T item) override { items_.push_back(std::move(item)); }
    void restore_locked(T item) override { items_.push_back(std::move(item)); }
    std::vector<T> snapshot_locked() const override { return {items_.rbegin(), items_.rend()}; }

private:
    // The top is the back.
    std::vector<T> items_;
};

} // namespace Quorvale::DataStructures
