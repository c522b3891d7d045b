#pragma once
// Running the default main context in tests until something has happened, with a time
// limit so that a lost resumption fails the test instead of hanging it.

#include <glib.h>

#include <chrono>
#include <coroutine>
#include <functional>

#include <Harrowick/Core/Spawn.hpp>
#include <Harrowick/Core/Task.hpp>

#include <gtest/gtest.h>

namespace HarrowickTests {

// Dispatches the default main context until `done` holds; false when `limit` ran out.
inline bool run_until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (!g_main_context_iteration(nullptr, FALSE))
            g_usleep(200);
    }
    return true;
}

// Resumes its awaiter on the main context once `duration` has passed, from whichever
// thread it began waiting: a handler that takes its time without holding a thread.
struct Delay {
    std::chrono::milliseconds duration;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) const
    {
        g_timeout_add(static_cast<guint>(duration.count()), [](gpointer frame) -> gboolean {
            std::coroutine_handle<>::from_address(frame).resume();
            return G_SOURCE_REMOVE;
        }, waiter.address());
    }
    void await_resume() const noexcept {}
};

// Dispatches whatever is pending, so that nothing posted outlives the test.
inline void drain()
{
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

// Runs `task` to its end on the main context and gives it back finished.
template <class T> Harrowick::Task<T> finish(Harrowick::Task<T> task)
{
    std::optional<Harrowick::Task<T>> finished;
    Harrowick::spawn<T>(std::move(task), [&](Harrowick::Task<T>& done) { finished.emplace(std::move(done)); });
    EXPECT_TRUE(run_until([&] { return finished.has_value(); })) << "the task never finished";
    drain();
    return std::move(*finished);
}

// The value of `task` run to its end (its error thrown).
template <class T> T await_result(Harrowick::Task<T> task) { return finish(std::move(task)).result(); }

} // namespace HarrowickTests
