/*
 * Adapts two callables, a has-next test and a fetch, into a Tracker by forwarding each method to
 * its callable. An Error thrown by either callable goes to detail::fatal_error. Exceptions of
 * other types pass out of the method unchanged. make_asserting_lambda_tracker deduces T from the
 * fetch callable.
 */
#pragma once
// A lambda tracker whose delegates may throw an Error; such a failure is a broken
// invariant and ends the process.

#include <functional>
#include <memory>
#include <utility>

#include "Errors.hpp"
#include "Tracker.hpp"

namespace Quorvale {

template <class T, class HasNext = std::function<bool()>, class GetNext = std::function<T()>>
class AssertingLambdaTracker final : public Tracker<T> {
public:
    AssertingLambdaTracker(HasNext has_next_func, GetNext get_next_func)
        : has_next_func_(std::move(has_next_func)), get_next_func_(std::move(get_next_func))
    {
    }

    bool has_next() override
    {
        // Only Error is caught, so any other exception from the callable leaves this method as it
        // is.
        try {
            return has_next_func_();
        } catch (const Error& error) {
            detail::fatal_error("Tracker:83", error);
        }
    }

    T get_next() override
    {
        try {
            return get_next_func_();
        } catch (const Error& error) {
            detail::fatal_error("Tracker:92", error);
        }
    }

private:
    HasNext has_next_func_;
    GetNext get_next_func_;
};

template <class HasNext, class GetNext>
auto make_asserting_lambda_tracker(HasNext has_next_func, GetNext get_next_func)
{
    using T = std::invoke_result_t<GetNext&>;
    return std::make_unique<AssertingLambdaTracker<T, HasNext, GetNext>>(std::move(has_next_func),
                                                                         std::move(get_next_func));
}

} // namespace Quorvale
