#pragma once
// What the FIFO, LIFO and priority queues share: one plain mutex and one condition, a
// blocking flag that only goes from true to false, and consuming traversal. The queue
// classes supply the storage order through the *_locked hooks, always called with the
// mutex held.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Errors.hpp"
#include "../Interfaces/Queue.hpp"
#include "../Log.hpp"

namespace Quorvale::detail {

template <class T> class BlockingQueue : public Queue<T> {
public:
    T peek() override
    {
        std::lock_guard lock(mutex_);
        if (is_empty_locked())
            throw SequenceError(SequenceError::Code::NO_ELEMENTS, peek_empty_message_);
        return next_locked();
    }

    T pop() override
    {
        if (auto item = take_waiting())
            return std::move(*item);
        throw SequenceError(SequenceError::Code::NO_ELEMENTS, pop_empty_message_);
    }

    void push(T item) override
    {
        std::lock_guard lock(mutex_);
        insert_locked(std::move(item));
        cond_.notify_all();
    }

    void unblock() override
    {
        std::lock_guard lock(mutex_);
        is_blocking_ = false;
        cond_.notify_all();
    }

    // The source is read before the lock is taken, so a source that reaches this queue
    // cannot deadlock; the queue itself gives a copy of what it holds now, without waiting.
    void push_all(const std::shared_ptr<Enumerable<T>>& items) override
    {
        if (!require(items != nullptr, push_all_function_, "items != NULL"))
            return;
        std::vector<T> batch;
        if (items.get() == static_cast<Enumerable<T>*>(this)) {
            std::lock_guard lock(mutex_);
            batch = snapshot_locked();
        } else {
            items->iterate([&batch](const T& element) { batch.push_back(element); });
        }
        std::lock_guard lock(mutex_);
        for (auto&& element : batch)
            insert_locked(std::move(element));
        cond_.notify_all();
    }

    bool get_is_unblocked() override
    {
        std::lock_guard lock(mutex_);
        return !is_blocking_;
    }

    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        return std::make_unique<ConsumingTracker>(shared_from(this));
    }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::EXTERNAL);
    }

protected:
    // The texts of the empty-queue errors, and the function named when push_all lacks a source.
    BlockingQueue(const char* peek_empty_message, const char* pop_empty_message, const char* push_all_function)
        : peek_empty_message_(peek_empty_message), pop_empty_message_(pop_empty_message),
          push_all_function_(push_all_function)
    {
    }

    virtual bool is_empty_locked() const = 0;
    // A copy of the value that leaves next.
    virtual T next_locked() const = 0;
    // Removes and gives the value that leaves next; the queue is not empty.
    virtual T take_locked() = 0;
    // Files a pushed value.
    virtual void insert_locked(T item) = 0;
    // Puts back a value a tracker took but never handed out, so that it leaves next.
    virtual void restore_locked(T item) = 0;
    // Copies of the held values in the order a traversal gives them.
    virtual std::vector<T> snapshot_locked() const = 0;

    // Puts `item` where it leaves next and wakes the consumers.
    void restore(T item)
    {
        std::lock_guard lock(mutex_);
        restore_locked(std::move(item));
        cond_.notify_all();
    }

    std::mutex mutex_;

private:
    // Waits while the queue blocks and is empty; nothing once it is unblocked and empty.
    std::optional<T> take_waiting()
    {
        std::unique_lock lock(mutex_);
        cond_.wait(lock, [this] { return !is_blocking_ || !is_empty_locked(); });
        if (is_empty_locked())
            return std::nullopt;
        return take_locked();
    }

    // Takes its element in has_next, so no other consumer can take it before get_next;
    // an element taken but never handed out goes back to the queue.
    class ConsumingTracker final : public Tracker<T> {
    public:
        explicit ConsumingTracker(std::shared_ptr<BlockingQueue> queue) : queue_(std::move(queue)) {}
        ConsumingTracker(const ConsumingTracker&) = delete;
        ConsumingTracker& operator=(const ConsumingTracker&) = delete;
        ~ConsumingTracker() override
        {
            if (pending_)
                queue_->restore(std::move(*pending_));
        }

        bool has_next() override
        {
            if (!pending_)
                pending_ = queue_->take_waiting();
            return pending_.has_value();
        }

        T get_next() override
        {
            if (!has_next())
                throw SequenceError(SequenceError::Code::NO_ELEMENTS, queue_->pop_empty_message_);
            T item = std::move(*pending_);
            pending_.reset();
            return item;
        }

    private:
        std::shared_ptr<BlockingQueue> queue_;
        std::optional<T> pending_;
    };

    std::condition_variable cond_;
    bool is_blocking_ = true;
    const char* peek_empty_message_;
    const char* pop_empty_message_;
    const char* push_all_function_;
};

} // namespace Quorvale::detail
