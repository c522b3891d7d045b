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

    // The rest of the traversal at once, when the tracker reads it from storage that
    // nothing writes while the tracker lives (an array wrapper's, an immutable buffer's):
    // taking it ends the traversal, and the elements stay readable while the tracker
    // lives. Empty otherwise, and has_next() and get_next() go on as before.
    virtual std::span<const T> take_stored() { return {}; }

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

// Adapts a tracker to range-for: `for (auto& x : *sequence)`. Stored elements are read
// in a plain loop, each copied when the loop steps onto it; other trackers are stepped
// with next(), and the loop variable is the tracker's current element.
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
        }
        advance();
    }

    reference operator*() const { return position_ ? *stored_current_ : tracker_->current(); }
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
        if (position_) {
            if (position_ != end_) {
                stored_current_ = *position_++;
                return;
            }
            position_ = end_ = nullptr;
        }
        if (tracker_ && !tracker_->next())
            tracker_.reset();
    }

    std::unique_ptr<Tracker<T>> tracker_;
    // The stored run being read, null once it is done (or when there is none).
    const T* position_ = nullptr;
    const T* end_ = nullptr;
    mutable std::optional<T> stored_current_;
};

} // namespace Quorvale
