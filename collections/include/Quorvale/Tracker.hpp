#pragma once
// The pull iterator of a sequence: every traversal takes a fresh one.

#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <utility>

namespace Quorvale {

template <class T> class Tracker {
public:
    using element_type = T;

    virtual ~Tracker() = default;

    // Whether another element can be taken.
    virtual bool has_next() = 0;
    // Takes the next element; call only after has_next() gave true.
    virtual T get_next() = 0;

    // Takes the next run of elements: at least one, or none at the end. It is what
    // has_next() and get_next() would give, in one virtual call per run, for loops that
    // read a whole traversal. The run stays readable until the next call on the tracker.
    // A structure that never changes hands out its own storage; other trackers hold one
    // element at a time, as the current one, and drop the one before first.
    virtual std::span<const T> next_block()
    {
        current_.reset();
        if (!has_next())
            return {};
        return hold_current(get_next());
    }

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

    // The current element itself, for range-for.
    T& current() { return *current_; }

protected:
    Tracker() = default;

    // For next_block(): drops the element held for the previous run, before the next read.
    void drop_current() noexcept { current_.reset(); }
    // For next_block(): keeps `element` as the current one and gives it as a run of one.
    std::span<const T> hold_current(T&& element)
    {
        current_.emplace(std::move(element));
        return {&*current_, 1};
    }

private:
    std::optional<T> current_;
};

// Adapts a tracker to range-for: `for (auto& x : *sequence)`. It reads the tracker run by
// run and copies each element when it steps onto it, so the loop variable is its own.
template <class T> class TrackerIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using reference = T&;

    TrackerIterator() = default;
    explicit TrackerIterator(std::unique_ptr<Tracker<T>> tracker) : tracker_(std::move(tracker)) { advance(); }

    reference operator*() const { return *current_; }
    TrackerIterator& operator++()
    {
        advance();
        return *this;
    }
    void operator++(int) { advance(); }

    bool operator==(std::default_sentinel_t) const { return !tracker_; }

private:
    void advance()
    {
        if (position_ == end_) {
            if (!tracker_)
                return;
            std::span<const T> run = tracker_->next_block();
            if (run.empty()) {
                tracker_.reset();
                return;
            }
            position_ = run.data();
            end_ = position_ + run.size();
        }
        current_ = *position_++;
    }

    std::unique_ptr<Tracker<T>> tracker_;
    const T* position_ = nullptr;
    const T* end_ = nullptr;
    mutable std::optional<T> current_;
};

} // namespace Quorvale
