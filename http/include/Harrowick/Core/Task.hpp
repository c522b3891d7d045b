#pragma once
// An asynchronous operation as a coroutine: `co_await` it for its value or its error.
//
// A task starts eagerly: its body runs on the calling thread up to its first wait. It has
// one awaiter at most. Its value or exception stays in the coroutine until taken.
//
// Where the code after `co_await task` runs:
// - the task finished on the awaiting thread (it never waited, as every resumption runs
//   on the main context): at once, on that thread; for a request, still the polling
//   thread. Nothing was handed to another thread, so the request stays with one thread.
// - the task is still running: on the GLib default main context, when it finishes (at
//   once if it finishes during a dispatch of that context, else posted there).
// - the task finished on another thread before the awaiter came to it (it waited and ended
//   on the main context): at once on the main context's thread, else posted there, so
//   that code after a wait never runs on the polling thread.
// Posting every finished await would cost each synchronous step of every request a trip
// through the main context.
//
// Dropping a task that is still running detaches it: it runs on and frees itself when it
// ends, and its outcome is lost. Use spawn() to run one from plain code with a callback.

#include <atomic>
#include <coroutine>
#include <exception>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

#include "detail/MainContext.hpp"

namespace Harrowick {

template <class T = void> class Task;

namespace detail {

// The handshake between a task finishing and its awaiter registering: one atomic word
// that holds nothing (running), the awaiter's handle, or one of two markers.
class TaskPromiseBase {
public:
    std::suspend_never initial_suspend() const noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) const noexcept
        {
            return self.promise().finish(self);
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() const noexcept { return {}; }

    void unhandled_exception() noexcept { error_ = std::current_exception(); }

    bool is_done() const noexcept { return state_.load(std::memory_order_acquire) == &done_marker; }

    // Whether the task has finished on the calling thread, so that its awaiter may go on
    // where it stands.
    bool is_done_here() const noexcept { return is_done() && finisher_ == std::this_thread::get_id(); }

    // Registers the awaiter; false when the task finished meanwhile, so the awaiter goes
    // on at once. After a true answer the caller must not touch its frame.
    bool set_continuation(std::coroutine_handle<> awaiter) noexcept
    {
        void* expected = nullptr;
        return state_.compare_exchange_strong(expected, awaiter.address(), std::memory_order_acq_rel,
                                              std::memory_order_acquire);
    }

    // The owner lets go: true when the task has finished and its frame must be destroyed
    // now, false when it runs on and frees itself at its end.
    bool detach() noexcept
    {
        void* expected = nullptr;
        return !state_.compare_exchange_strong(expected, &detached_marker, std::memory_order_acq_rel,
                                               std::memory_order_acquire);
    }

    // Called at the final suspension: hands over to the awaiter, if one waits.
    std::coroutine_handle<> finish(std::coroutine_handle<> self) noexcept
    {
        // Published to the awaiter by the exchange.
        finisher_ = std::this_thread::get_id();
        void* previous = state_.exchange(&done_marker, std::memory_order_acq_rel);
        if (previous == nullptr)
            return std::noop_coroutine();
        if (previous == &detached_marker) {
            self.destroy();
            return std::noop_coroutine();
        }
        auto awaiter = std::coroutine_handle<>::from_address(previous);
        if (on_main_context())
            return awaiter;
        post_to_main(awaiter);
        return std::noop_coroutine();
    }

protected:
    void rethrow_if_failed() const
    {
        if (error_)
            std::rethrow_exception(error_);
    }

private:
    static inline char done_marker;
    static inline char detached_marker;

    std::atomic<void*> state_{nullptr};
    std::thread::id finisher_;
    std::exception_ptr error_;
};

template <class T> class TaskPromise : public TaskPromiseBase {
public:
    Task<T> get_return_object() noexcept;

    template <class U> void return_value(U&& value) { value_.emplace(std::forward<U>(value)); }

    T take_result()
    {
        rethrow_if_failed();
        return std::move(*value_);
    }

private:
    std::optional<T> value_;
};

template <> class TaskPromise<void> : public TaskPromiseBase {
public:
    Task<void> get_return_object() noexcept;

    void return_void() const noexcept {}

    void take_result() const { rethrow_if_failed(); }
};

} // namespace detail

template <class T> class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            release();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { release(); }

    // Whether the task has finished, with a value or an error.
    bool done() const noexcept { return handle_ && handle_.promise().is_done(); }

    // The finished task's value, or its exception thrown again. The value is moved out:
    // take it once.
    T result() { return handle_.promise().take_result(); }

    struct Awaiter {
        Handle handle;
        bool await_ready() const noexcept { return handle.promise().is_done_here(); }
        bool await_suspend(std::coroutine_handle<> awaiting) const noexcept
        {
            if (handle.promise().set_continuation(awaiting))
                return true;
            // Finished on another thread, after waiting: the awaiter goes on on the main
            // context like every other resumption.
            if (detail::on_main_context())
                return false;
            detail::post_to_main(awaiting);
            return true;
        }
        T await_resume() const { return handle.promise().take_result(); }
    };
    Awaiter operator co_await() const noexcept { return Awaiter{handle_}; }

    // Waits for the task to finish without taking its outcome; gives whether it had to
    // wait (and so resumed on the main context).
    struct CompletionAwaiter {
        Handle handle;
        bool waited = false;
        bool await_ready() const noexcept { return handle.promise().is_done(); }
        bool await_suspend(std::coroutine_handle<> awaiting) noexcept
        {
            waited = true;
            if (handle.promise().set_continuation(awaiting))
                return true;
            waited = false;
            return false;
        }
        bool await_resume() const noexcept { return waited; }
    };
    CompletionAwaiter completion() const noexcept { return CompletionAwaiter{handle_}; }

private:
    friend class detail::TaskPromise<T>;
    explicit Task(Handle handle) noexcept : handle_(handle) {}

    void release() noexcept
    {
        if (handle_ && handle_.promise().detach())
            handle_.destroy();
        handle_ = nullptr;
    }

    Handle handle_;
};

namespace detail {

template <class T> Task<T> TaskPromise<T>::get_return_object() noexcept
{
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept
{
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

} // namespace detail

} // namespace Harrowick
