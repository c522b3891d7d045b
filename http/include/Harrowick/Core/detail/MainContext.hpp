#pragma once
// Resuming coroutines on the GLib default main context, where every asynchronous
// completion of the framework runs.

#include <coroutine>

namespace Harrowick::detail {

// Resumes `handle` in a later dispatch of the default main context, on the thread that
// runs it. The caller must not touch the coroutine's frame afterwards: that thread may
// already be running or destroying it.
void post_to_main(std::coroutine_handle<> handle) noexcept;

// Whether the calling thread is the one dispatching the default main context now, so
// that a resumption may run at once instead of being posted.
bool on_main_context() noexcept;

// Resumes in a later dispatch of the default main context, whatever the calling thread.
struct ResumeOnMain {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const noexcept { post_to_main(handle); }
    void await_resume() const noexcept {}
};

} // namespace Harrowick::detail
