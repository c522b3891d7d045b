#pragma once
// The growable array: elements in position order, read and written by index, guarded by
// a reader-writer lock so that several threads may read while one writes.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

#include "../AddressableTracker.hpp"
#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Errors.hpp"
#include "../Interfaces/AddressableCollection.hpp"
#include "../Log.hpp"

namespace Quorvale::DataStructures {

template <class T> class Vector : public virtual AddressableCollection<T> {
public:
    QUORVALE_TYPE("QuorvaleDataStructuresVector", Enumerable<T>, Lot<T>, ReadOnlyCollection<T>,
                  ReadOnlyAddressable<T>, Collection<T>, Addressable<T>, AddressableCollection<T>)

    Vector() = default;

    uint32_t get_length() override { return n_items_.load(); }
    uint32_t count(const PredicateDelegate<T>& predicate = nullptr) override
    {
        return predicate ? Enumerable<T>::count(predicate) : n_items_.load();
    }
    std::optional<uint32_t> peek_count() override { return n_items_.load(); }

    // Each step reads one element under the reader lock, so a traversal sees changes
    // made meanwhile but never a half-made one.
    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        return std::make_unique<AddressableTracker<T>>(shared_from(this));
    }
    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::IN_MEMORY);
    }

    std::vector<T> to_array() override
    {
        std::shared_lock lock(lock_);
        return items_;
    }

    T get(uint32_t index) override
    {
        std::shared_lock lock(lock_);
        if (index >= items_.size())
            throw IndexError(IndexError::Code::INDEX_EXCEEDS_UPPER_BOUNDS,
                             "Tried to access index " + std::to_string(index) + " on a vector with " +
                                 std::to_string(items_.size()) + " item(s)");
        return items_[index];
    }

    std::optional<T> try_get(uint32_t index) override
    {
        std::shared_lock lock(lock_);
        if (index >= items_.size())
            return std::nullopt;
        return items_[index];
    }

    std::optional<uint32_t> first_index_of(const PredicateDelegate<T>& predicate) override
    {
        uint32_t position = 0;
        auto tracker = get_tracker();
        while (tracker->has_next()) {
            if (predicate(tracker->get_next()))
                return position;
            ++position;
        }
        return std::nullopt;
    }

    void set(uint32_t index, const T& item) override
    {
        std::unique_lock lock(lock_);
        if (index >= items_.size())
            throw set_error(index, items_.size());
        items_[index] = item;
    }

    void add(const T& item) override
    {
        std::unique_lock lock(lock_);
        items_.push_back(item);
        n_items_.store(static_cast<uint32_t>(items_.size()));
    }

    // The source is read before the lock is taken, so it may read this very vector; the
    // elements still arrive as one run.
    void add_all(const std::shared_ptr<Enumerable<T>>& items) override
    {
        if (!detail::require(items != nullptr, "Quorvale::DataStructures::Vector::add_all", "items != NULL"))
            return;
        std::vector<T> incoming;
        items->iterate([&](const T& element) { incoming.push_back(element); });
        std::unique_lock lock(lock_);
        items_.insert(items_.end(), std::make_move_iterator(incoming.begin()), std::make_move_iterator(incoming.end()));
        n_items_.store(static_cast<uint32_t>(items_.size()));
    }

    // The search and the removal lock separately: an element gone meanwhile is not an error.
    void remove_first_where(const PredicateDelegate<T>& predicate) override
    {
        if (auto index = first_index_of(predicate))
            remove_step(*index);
    }

    void remove_all_where(const PredicateDelegate<T>& predicate) override
    {
        uint32_t position = 0;
        while (auto element = try_get(position)) {
            if (predicate(*element))
                remove_step(position);
            else
                ++position;
        }
    }

    void clear() override
    {
        std::vector<T> released;
        {
            std::unique_lock lock(lock_);
            released.swap(items_);
            n_items_.store(0);
        }
    }

    void insert_at(uint32_t index, const T& item) override
    {
        std::unique_lock lock(lock_);
        if (index > items_.size())
            throw IndexError(IndexError::Code::INDEX_EXCEEDS_UPPER_BOUNDS,
                             "Insertion is only allowed at indexes that are less than or equal to the count of the "
                             "vector. Tried to insert at index " +
                                 std::to_string(index) + ", vector has count of " + std::to_string(items_.size()));
        items_.insert(items_.begin() + index, item);
        n_items_.store(static_cast<uint32_t>(items_.size()));
    }

    void remove_at(uint32_t index) override
    {
        size_t length = 0;
        if (!remove_step(index, &length))
            throw set_error(index, length);
    }

    T last(const PredicateDelegate<T>& predicate = nullptr) override
    {
        if (predicate)
            return Enumerable<T>::last(predicate);
        std::shared_lock lock(lock_);
        if (items_.empty())
            throw SequenceError(SequenceError::Code::NO_ELEMENTS, "The sequence contains no elements");
        return items_.back();
    }

    T last_or_default(const PredicateDelegate<T>& predicate = nullptr) override
    {
        if (predicate)
            return Enumerable<T>::last_or_default(predicate);
        std::shared_lock lock(lock_);
        return items_.empty() ? detail::default_element<T>() : items_.back();
    }

private:
    // Removes the element at `index`; false when there is none, with the length seen. The
    // element is destroyed after the lock is released, so its destructor may use the vector.
    bool remove_step(uint32_t index, size_t* length = nullptr)
    {
        std::optional<T> removed;
        std::unique_lock lock(lock_);
        if (index >= items_.size()) {
            if (length)
                *length = items_.size();
            return false;
        }
        removed.emplace(std::move(items_[index]));
        items_.erase(items_.begin() + index);
        n_items_.store(static_cast<uint32_t>(items_.size()));
        return true;
    }

    static IndexError set_error(uint32_t index, size_t length)
    {
        return IndexError(IndexError::Code::INDEX_EXCEEDS_UPPER_BOUNDS, "Tried to set index " + std::to_string(index) +
                                                                            " on a vector with " +
                                                                            std::to_string(length) + " item(s)");
    }

    std::shared_mutex lock_;
    std::vector<T> items_;
    // Read without the lock by get_length, count and peek_count.
    std::atomic<uint32_t> n_items_{0};
};

} // namespace Quorvale::DataStructures
