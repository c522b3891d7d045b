#pragma once
// Starting a task from plain code: the completion callback receives the finished task,
// whose result() gives its value or throws its error.

#include <functional>
#include <utility>

#include "Task.hpp"

namespace Harrowick {

namespace detail {

// A coroutine that nobody awaits: it frees itself when it ends.
struct Detached {
    struct promise_type {
        Detached get_return_object() const noexcept { return {}; }
        std::suspend_never initial_suspend() const noexcept { return {}; }
        std::suspend_never final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // A completion callback must not throw; what escapes one is logged as a critical.
        void unhandled_exception() const noexcept;
    };
};

template <class T> Detached run_spawned(Task<T> task, std::function<void(Task<T>&)> on_done)
{
    // Not inside the condition: g++ 12 miscompiles a co_await there.
    bool waited = co_await task.completion();
    if (!waited)
        co_await ResumeOnMain{};
    on_done(task);
}

} // namespace detail

// Runs `task` to its end and then calls `on_done` with it, always on the main context's
// thread and never before spawn returns, even when the task finished without waiting.
template <class T> void spawn(Task<T> task, std::function<void(Task<T>&)> on_done)
{
    detail::run_spawned(std::move(task), std::move(on_done));
}

} // namespace Harrowick
