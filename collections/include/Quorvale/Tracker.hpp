#pragma once
// The pull iterator of a sequence: every traversal takes a fresh one.

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "detail/ReadAhead.hpp"

namespace Quorvale {

template <class T> class Tracker {
public:
    using element_type = T;

    virtual ~Tracker() = default;

    // Whether another element can be taken.
    virtual bool has_next() = 0;
    // Takes the next element; call only after has_next() gave true.
    virtual T get_next() = 0;

    // The rest of the traversal at once, when the tracker reads it from storage that
    // nothing writes while the tracker lives (an array wrapper's, an immutable buffer's):
    // taking it ends the traversal, and the elements stay readable while the tracker
    // lives. Empty otherwise, and has_next() and get_next() go on as before.
    virtual std::span<const T> take_stored() { return {}; }

    // The copies the tracker has read ahead of its consumer, when it reads a locking
    // structure in runs (a vector's): a consumer may take each copy whose ready() holds
    // in place of a step, but only between steps, never between has_next() and
    // get_next(). Null for every other tracker.
    virtual detail::ReadAhead<T>* read_ahead() { return nullptr; }

    // The foreach step: advances and keeps the element as the current one.
    bool next()
    {
        if (!has_next())
            return false;
        current_ = get_next();
        return true;
    }

    // A copy of the current element; nothing before the first successful next().
    std::optional<T> get() const { return current_; }

    // The current element itself, without a copy; only after a successful next().
    T& current() { return *current_; }

protected:
    Tracker() = default;

private:
    std::optional<T> current_;
};

// Adapts a tracker to range-for: `for (auto& x : *sequence)`. Stored elements are read
// in a plain loop, and copies read ahead while the structure they come from is unwritten
// (checked at each step); other trackers are stepped with has_next() and get_next(). The
// loop variable is the iterator's own copy of the element, taken when the loop steps
// onto it.
template <class T> class TrackerIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using reference = T&;

    TrackerIterator() = default;
    explicit TrackerIterator(std::unique_ptr<Tracker<T>> tracker) : tracker_(std::move(tracker))
    {
        std::span<const T> stored = tracker_->take_stored();
        if (!stored.empty()) {
            position_ = stored.data();
            end_ = position_ + stored.size();
        } else if (auto* ahead = tracker_->read_ahead()) {
            ahead_ = ahead;
        } else {
            runs_ = false;
        }
        advance();
    }

    reference operator*() const { return *current_; }
    TrackerIterator& operator++()
    {
        advance();
        return *this;
    }
    void operator++(int) { advance(); }

    bool operator==(std::default_sentinel_t) const { return !tracker_; }

private:
    using Copy = typename detail::ReadAhead<T>::Copy;

    void advance()
    {
        if (runs_) {
            if (position_ != end_) {
                current_ = *position_++;
                return;
            }
            if (run_ != run_end_ && writes_->load(std::memory_order_acquire) == seen_) {
                current_ = std::move((run_++)->element);
                return;
            }
        }
        step();
    }

    // A step of the tracker. The run is given back to it first and taken again after,
    // and every field but the tracker is set anew, so that none of them has to be kept
    // across its calls.
    void step()
    {
        if (run_)
            ahead_->position = run_;
        const bool more = tracker_ && tracker_->has_next();
        if (more)
            current_ = tracker_->get_next();
        position_ = end_ = nullptr;
        run_ = ahead_->position;
        run_end_ = ahead_->end;
        writes_ = ahead_->writes;
        seen_ = ahead_->seen;
        if (!more)
            tracker_.reset();
    }

    // Stands for the copies read ahead of a tracker that reads none: its run is empty.
    static inline detail::ReadAhead<T> no_run_{};

    std::unique_ptr<Tracker<T>> tracker_;
    // Whether the tracker gives runs of elements; if not, every advance is a step.
    bool runs_ = true;
    // The stored run being read; empty once it is done (or when there is none).
    const T* position_ = nullptr;
    const T* end_ = nullptr;
    // The tracker's copies read ahead, and the run of them held here.
    detail::ReadAhead<T>* ahead_ = &no_run_;
    Copy* run_ = nullptr;
    Copy* run_end_ = nullptr;
    const std::atomic<uint64_t>* writes_ = nullptr;
    uint64_t seen_ = 0;
    mutable std::optional<T> current_;
};

} // namespace Quorvale
