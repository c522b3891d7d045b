#pragma once
// The growable array: elements in position order, read and written by index, guarded by
// a reader-writer lock so that several threads may read while one writes. Final, so its
// traversals may read its storage rather than go through its virtual getters.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Errors.hpp"
#include "../Interfaces/AddressableCollection.hpp"
#include "../Log.hpp"
#include "../detail/ReadAhead.hpp"

namespace Quorvale::DataStructures {

template <class T> class Vector final : public virtual AddressableCollection<T> {
public:
    QUORVALE_TYPE("QuorvaleDataStructuresVector", Enumerable<T>, Lot<T>, ReadOnlyCollection<T>,
                  ReadOnlyAddressable<T>, Collection<T>, Addressable<T>, AddressableCollection<T>)

    Vector() = default;

    uint32_t get_length() override { return n_items_.load(std::memory_order_acquire); }
    uint32_t count(const PredicateDelegate<T>& predicate = nullptr) override
    {
        return predicate ? Enumerable<T>::count(predicate) : n_items_.load(std::memory_order_acquire);
    }
    std::optional<uint32_t> peek_count() override { return n_items_.load(std::memory_order_acquire); }

    // Each step gives the element as it stands at that step, so a traversal sees changes
    // made meanwhile but never a half-made one (see read()).
    std::unique_ptr<Tracker<T>> get_tracker() override { return std::make_unique<ReadingTracker>(shared_from(this)); }
    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::IN_MEMORY);
    }

    // Reads each element when it is reached, as the tracker does, without the tracker.
    bool iterate_if(const PredicateDelegate<T>& handler) override
    {
        auto self = shared_from(this);
        Reader reader(*this);
        for (uint32_t index = 0; read_run(index, reader);) {
            // The first copy of a run was read just now; each further one is checked.
            do {
                if (!handler(reader.cursor.position->element))
                    return false;
                ++reader.cursor.position;
                ++index;
            } while (reader.cursor.ready());
        }
        return true;
    }

    std::unique_ptr<Tracker<T>> run_tracker() override { return get_tracker(); }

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
        publish();
    }

    void add(const T& item) override
    {
        std::unique_lock lock(lock_);
        items_.push_back(item);
        publish();
    }

    // The source is read before the lock is taken, so it may read this very vector; the
    // elements still arrive as one run.
    void add_all(const std::shared_ptr<Enumerable<T>>& items) override
    {
        if (!detail::require(items != nullptr, "Quorvale::DataStructures::Vector::add_all", "items != NULL"))
            return;
        std::vector<T> incoming;
        if (auto stored = items->stored_elements())
            incoming = *stored;
        else
            items->iterate([&](const T& element) { incoming.push_back(element); });
        std::unique_lock lock(lock_);
        items_.insert(items_.end(), std::make_move_iterator(incoming.begin()), std::make_move_iterator(incoming.end()));
        publish();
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
            publish();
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
        publish();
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
    static constexpr uint32_t max_read_ahead = 1024;

    // A traversal's copies read ahead (see read_run()).
    struct Reader {
        explicit Reader(const Vector& vector) { cursor.writes = &vector.version_; }

        // The position of the next copy.
        uint32_t index() const { return first + static_cast<uint32_t>(cursor.position - copies.data()); }

        detail::ReadAhead<T> cursor;
        std::vector<typename detail::ReadAhead<T>::Copy> copies;
        // The position of the first copy.
        uint32_t first = 0;
        // How many positions the next run takes; 0 before the first.
        uint32_t run = 0;
    };

    // Copies the run of positions from `index` on, as they stand now, into `reader`;
    // false past the end. The run doubles while the copies serve and falls back to one
    // element after a write, so a traversal that writes as it goes copies no more than
    // one that reads each element under the lock.
    bool read_run(uint32_t index, Reader& reader)
    {
        const bool served = reader.run != 0 && version_.load(std::memory_order_acquire) == reader.cursor.seen;
        reader.run = served ? std::min(reader.run * 2, max_read_ahead) : 1;
        {
            std::shared_lock lock(lock_);
            const auto length = static_cast<uint32_t>(items_.size());
            const auto from = items_.begin() + std::min(index, length);
            reader.copies.assign(from, from + (index < length ? std::min(reader.run, length - index) : 0));
            reader.cursor.seen = version_.load(std::memory_order_relaxed);
        }
        reader.first = index;
        reader.cursor.position = reader.copies.data();
        reader.cursor.end = reader.cursor.position + reader.copies.size();
        return !reader.copies.empty();
    }

    // Takes its element in has_next, in one read, as an addressable tracker does: a copy
    // read ahead while nothing was written since, else a new run read under the lock.
    class ReadingTracker final : public Tracker<T> {
    public:
        explicit ReadingTracker(std::shared_ptr<Vector> vector) : vector_(std::move(vector)), reader_(*vector_) {}

        bool has_next() override
        {
            if (!pending_)
                pending_ = reader_.cursor.ready() || vector_->read_run(reader_.index(), reader_);
            return pending_;
        }

        T get_next() override
        {
            if (!pending_ && !has_next())
                return read_unchecked();
            pending_ = false;
            return std::move((reader_.cursor.position++)->element);
        }

        detail::ReadAhead<T>* read_ahead() override { return &reader_.cursor; }

    private:
        // get_next() without has_next() past the end is a broken invariant.
        T read_unchecked()
        {
            try {
                return vector_->get(reader_.index());
            } catch (const Error& error) {
                detail::fatal_error("Tracker:116", error);
            }
        }

        std::shared_ptr<Vector> vector_;
        Reader reader_;
        // Whether has_next() took the copy at the cursor, which get_next() then gives.
        bool pending_ = false;
    };

    // Every write ends with this, under the writer lock: readers without the lock see the
    // new length, and traversals drop the copies they read before.
    void publish()
    {
        n_items_.store(static_cast<uint32_t>(items_.size()), std::memory_order_release);
        version_.store(version_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    }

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
        publish();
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
    // Counts the writes; read without the lock by traversals.
    std::atomic<uint64_t> version_{0};
};

} // namespace Quorvale::DataStructures
