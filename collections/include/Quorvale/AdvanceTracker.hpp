#pragma once
// A tracker driven by one delegate that gives the next element or nothing at the end.
// It always holds one element fetched ahead: creating it already reads the first. A
// delegate that throws leaves the tracker as it was, so it must leave its own state
// ready to go on after the element it failed on.

#include <functional>
#include <optional>
#include <utility>

#include "Tracker.hpp"

namespace Quorvale {

template <class T, class GetNext = std::function<std::optional<T>()>>
class AdvanceTracker final : public Tracker<T> {
public:
    explicit AdvanceTracker(GetNext get_next_func)
        : get_next_func_(std::move(get_next_func)), next_item_(get_next_func_())
    {
    }

    bool has_next() override { return next_item_.has_value(); }

    // Reads the following element before handing out the held one: when that read
    // throws, the held element stays held and is handed out by the next call.
    T get_next() override
    {
        std::optional<T> following = get_next_func_();
        T result = std::move(*next_item_);
        next_item_ = std::move(following);
        return result;
    }

private:
    GetNext get_next_func_;
    std::optional<T> next_item_;
};

// Deduces the element type from the delegate: make_advance_tracker([…]() -> std::optional<int> {…}).
template <class GetNext> auto make_advance_tracker(GetNext get_next_func)
{
    using T = typename std::invoke_result_t<GetNext&>::value_type;
    return std::make_unique<AdvanceTracker<T, GetNext>>(std::move(get_next_func));
}

} // namespace Quorvale
