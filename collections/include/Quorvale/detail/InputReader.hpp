#pragma once
// An operator's read of its input tracker: the elements the input stores are taken at
// once and read in a plain loop, the others through has_next() and get_next() one by one.

#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "../Tracker.hpp"

namespace Quorvale::detail {

template <class T> class InputReader {
public:
    explicit InputReader(std::unique_ptr<Tracker<T>> tracker) : tracker_(std::move(tracker))
    {
        std::span<const T> stored = tracker_->take_stored();
        position_ = stored.data();
        end_ = position_ + stored.size();
    }

    // Whether another element can be read; reads nothing.
    bool has_next() { return position_ != end_ || tracker_->has_next(); }

    // The next element for which test(element) holds; nothing at the end. An element is
    // read past before it is tested, so a test that throws leaves the reader after it.
    // Inlined: returned from a call of its own, the optional goes through memory in two
    // pieces and is read back whole, which stalled a filter's tracker on every match.
    template <class Test> [[gnu::always_inline]] std::optional<T> next_where(Test&& test)
    {
        for (const T *element = position_, *end = end_; element != end; ++element) {
            position_ = element + 1;
            if (test(*element))
                return *element;
        }
        while (tracker_->has_next()) {
            T element = tracker_->get_next();
            if (test(element))
                return element;
        }
        return std::nullopt;
    }

    // Reads past the next element; false at the end.
    bool skip()
    {
        if (position_ != end_) {
            ++position_;
            return true;
        }
        if (!tracker_->has_next())
            return false;
        tracker_->get_next();
        return true;
    }

    // use(element) of the next element, for a caller that was told there is one.
    template <class Use> decltype(auto) with_next(Use&& use)
    {
        if (position_ != end_)
            return use(*position_++);
        return use(tracker_->get_next());
    }

private:
    std::unique_ptr<Tracker<T>> tracker_;
    const T* position_;
    const T* end_;
};

} // namespace Quorvale::detail
