#pragma once
// The outcome of a fallible step: its result, or the error it failed with.

#include <exception>
#include <optional>
#include <utility>

#include "Error.hpp"
#include "Log.hpp"

namespace Quorvale {

template <class T> class Attempt {
public:
    // Runs `step`; an exception it throws is kept as the failure.
    template <class F>
        requires std::is_invocable_r_v<T, F&>
    explicit Attempt(F&& step)
    {
        try {
            result_.emplace(std::forward<F>(step)());
        } catch (...) {
            error_ = std::current_exception();
        }
    }

    static Attempt successful(T result) { return Attempt(std::in_place, std::move(result)); }
    // A failure needs its error: without one the call is refused, and the attempt fails
    // with std::bad_exception, so that it can never read as a success.
    static Attempt unsuccessful(std::exception_ptr error)
    {
        if (!detail::require(error != nullptr, "Quorvale::Attempt::unsuccessful", "error != NULL"))
            error = std::make_exception_ptr(std::bad_exception());
        return Attempt(std::move(error));
    }
    template <class E>
        requires std::is_base_of_v<std::exception, E>
    static Attempt unsuccessful(E error)
    {
        return Attempt(std::make_exception_ptr(std::move(error)));
    }

    bool success() const noexcept { return !error_; }
    // The result of a successful step.
    const std::optional<T>& result() const noexcept { return result_; }
    // The failure of an unsuccessful step; null after success.
    const std::exception_ptr& error() const noexcept { return error_; }

    // The failure as an Error of the system, or null (success, or another exception).
    const Error* error_record() const noexcept
    {
        if (!error_)
            return nullptr;
        try {
            std::rethrow_exception(error_);
        } catch (const Error& error) {
            return &error;
        } catch (...) {
            return nullptr;
        }
    }

    // Equal when both hold equal results, or both hold the very same failure.
    bool operator==(const Attempt&) const = default;

    // The result, or the stored failure thrown again. The attempt is unchanged.
    const T& unwrap() const
    {
        if (error_)
            std::rethrow_exception(error_);
        return *result_;
    }

private:
    Attempt(std::in_place_t, T result) : result_(std::move(result)) {}
    explicit Attempt(std::exception_ptr error) : error_(std::move(error)) {}

    std::optional<T> result_;
    std::exception_ptr error_;
};

} // namespace Quorvale
