#pragma once
// The pull iterator of a sequence: every traversal takes a fresh one.

#include <iterator>
#include <memory>
#include <optional>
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

private:
    std::optional<T> current_;
};

// Adapts a tracker to range-for: `for (auto& x : *sequence)`.
template <class T> class TrackerIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using reference = T&;

    TrackerIterator() = default;
    explicit TrackerIterator(std::unique_ptr<Tracker<T>> tracker) : tracker_(std::move(tracker)) { advance(); }

    reference operator*() const { return tracker_->current(); }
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
        if (tracker_ && !tracker_->next())
            tracker_.reset();
    }

    std::unique_ptr<Tracker<T>> tracker_;
};

} // namespace Quorvale
