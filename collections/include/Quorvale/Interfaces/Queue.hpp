#pragma once
// A blocking queue: producers push from any thread, consumers pop or traverse it, and an
// empty queue makes consumers wait until something is pushed or the queue is unblocked.

#include <memory>
#include <optional>

#include "../Enumerable.hpp"
#include "../Error.hpp"
#include "../Log.hpp"

namespace Quorvale {

template <class T> class Queue : public virtual Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleQueue", Enumerable<T>)

    // A copy of the next value, the queue unchanged; SequenceError when it is empty.
    // Never waits.
    virtual T peek() = 0;
    // Takes the next value out; waits while the queue blocks and is empty, and fails with
    // SequenceError once it is unblocked and empty.
    virtual T pop() = 0;
    // Hands `item` to the queue.
    virtual void push(T item) = 0;
    // Ends the blocking state for good: an empty queue then reports its end at once.
    virtual void unblock() = 0;
    // The next value as peek gives it, or nothing where peek fails.
    virtual std::optional<T> try_peek();
    // The next value as pop gives it (so it waits as pop does), or nothing where pop fails.
    virtual std::optional<T> try_pop();
    // Pushes a copy of each element of `items`, in their order.
    virtual void push_all(const std::shared_ptr<Enumerable<T>>& items);
    // Whether unblock has been called.
    virtual bool get_is_unblocked() = 0;

protected:
    Queue() = default;
};

template <class T> std::optional<T> Queue<T>::try_peek()
{
    try {
        return peek();
    } catch (const Error&) {
        return std::nullopt;
    }
}

template <class T> std::optional<T> Queue<T>::try_pop()
{
    try {
        return pop();
    } catch (const Error&) {
        return std::nullopt;
    }
}

template <class T> void Queue<T>::push_all(const std::shared_ptr<Enumerable<T>>& items)
{
    if (!detail::require(items != nullptr, "Quorvale::Queue::push_all", "items != NULL"))
        return;
    items->iterate([this](const T& element) { push(element); });
}

} // namespace Quorvale
