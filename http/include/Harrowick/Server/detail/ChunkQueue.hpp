#pragma once
// The first-in first-out queue of a body stream: a ring of slots whose size is a power of
// two. It allocates nothing until something is queued (most request bodies are empty, most
// response bodies one chunk), where a deque allocates on construction. A producer that
// stays ahead of its consumer keeps the queue from ever being empty, so the ring reuses
// its slots as it goes round and shrinks once it is mostly empty: its footprint follows
// the elements queued, not the elements that ever went through it.

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

namespace Harrowick::detail {

template <class T> class ChunkQueue {
public:
    // The fewest slots the ring holds once it holds any: a response queues at most seven.
    static constexpr size_t min_capacity = 8;

    ChunkQueue() = default;
    ChunkQueue(const ChunkQueue&) = delete;
    ChunkQueue& operator=(const ChunkQueue&) = delete;

    bool empty() const noexcept { return count_ == 0; }
    size_t size() const noexcept { return count_; }
    // The slots allocated.
    size_t capacity() const noexcept { return capacity_; }

    T& front() noexcept { return slots_[head_]; }
    const T& front() const noexcept { return slots_[head_]; }

    void push_back(T item)
    {
        if (count_ == capacity_)
            resize(capacity_ == 0 ? min_capacity : capacity_ * 2);
        slots_[slot(count_)] = std::move(item);
        ++count_;
    }

    // Removes the oldest element; the ring halves once a quarter of it is in use.
    void pop_front()
    {
        slots_[head_] = T{};
        head_ = slot(1);
        --count_;
        if (capacity_ > min_capacity && count_ <= capacity_ / 4)
            resize(capacity_ / 2);
    }

    // Drops every element and the slots.
    void clear() noexcept
    {
        slots_.reset();
        capacity_ = 0;
        head_ = 0;
        count_ = 0;
    }

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;

        iterator() = default;
        iterator(ChunkQueue* queue, size_t index) : queue_(queue), index_(index) {}
        T& operator*() const noexcept { return queue_->slots_[queue_->slot(index_)]; }
        T* operator->() const noexcept { return &**this; }
        iterator& operator++() noexcept
        {
            ++index_;
            return *this;
        }
        iterator operator++(int) noexcept
        {
            iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const iterator& other) const noexcept { return index_ == other.index_; }

    private:
        ChunkQueue* queue_ = nullptr;
        size_t index_ = 0;
    };

    // From the oldest element to the newest.
    iterator begin() noexcept { return iterator(this, 0); }
    iterator end() noexcept { return iterator(this, count_); }

private:
    // The slot of the element `offset` places after the oldest.
    size_t slot(size_t offset) const noexcept { return (head_ + offset) & (capacity_ - 1); }

    void resize(size_t capacity)
    {
        auto slots = std::make_unique<T[]>(capacity);
        for (size_t i = 0; i < count_; ++i)
            slots[i] = std::move(slots_[slot(i)]);
        slots_ = std::move(slots);
        capacity_ = capacity;
        head_ = 0;
    }

    std::unique_ptr<T[]> slots_;
    size_t capacity_ = 0;
    size_t head_ = 0;
    size_t count_ = 0;
};

} // namespace Harrowick::detail
