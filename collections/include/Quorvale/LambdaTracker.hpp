#pragma once
// A tracker driven by a has-next delegate and a get-next delegate that share state
// through what they capture.

#include <functional>
#include <memory>
#include <utility>

#include "Tracker.hpp"

namespace Quorvale {

template <class T, class HasNext = std::function<bool()>, class GetNext = std::function<T()>>
class LambdaTracker final : public Tracker<T> {
public:
    LambdaTracker(HasNext has_next_func, GetNext get_next_func)
        : has_next_func_(std::move(has_next_func)), get_next_func_(std::move(get_next_func))
    {
    }

    bool has_next() override { return has_next_func_(); }
    T get_next() override { return get_next_func_(); }

private:
    HasNext has_next_func_;
    GetNext get_next_func_;
};

template <class HasNext, class GetNext> auto make_lambda_tracker(HasNext has_next_func, GetNext get_next_func)
{
    using T = std::invoke_result_t<GetNext&>;
    return std::make_unique<LambdaTracker<T, HasNext, GetNext>>(std::move(has_next_func), std::move(get_next_func));
}

} // namespace Quorvale
