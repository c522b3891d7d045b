/*
 * Supplies the BlockingQueue hooks with a deque. Pushes go to the back and takes come from the
 * front. A restored item goes back to the front, so it leaves next.
 */
#pragma once
// A thread-safe blocking first-in-first-out queue whose traversal consumes what it yields.

#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "../Interfaces/Queue.hpp"
#include "../detail/BlockingQueue.hpp"

namespace Quorvale::DataStructures {

template <class T> class Fifo : public detail::BlockingQueue<T> {
public:
    QUORVALE_TYPE("QuorvaleDataStructuresFifo", Enumerable<T>, Queue<T>)

    Fifo()
        : detail::BlockingQueue<T>("No elements in queue", "No elements in unblocked queue to pop",
                                   "Quorvale::DataStructures::Fifo::push_all")
    {
    }

    // Puts `item` at the head: it is the next one to leave.
    void push_start(T item) { this->restore(std::move(item)); }

    // No count is offered for this queue.
    std::optional<uint32_t> peek_count() override { return std::nullopt; }

protected:
    bool is_empty_locked() const override { return items_.empty(); }
    T next_locked() const override { return items_.front(); }
    T take_locked() override
    {
        // Moves the element out before pop_front destroys the front.
        T item = std::move(items_.front());
        items_.pop_front();
        return item;
    }
    void insert_locked(T item) override { items_.push_back(std::move(item)); }
    void restore_locked(T item) override { items_.push_front(std::move(item)); }
    // Copies the items head first, in the order they would leave.
    std::vector<T> snapshot_locked() const override { return {items_.begin(), items_.end()}; }

private:
    std::deque<T> items_;
};

} // namespace Quorvale::DataStructures
