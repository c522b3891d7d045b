/*
 * Moves coroutine resumption onto the default GLib main context, and logs exceptions that escape
 * detached coroutines. post_to_main queues an idle source that resumes the handle once and is then
 * removed. on_main_context tells whether the calling thread owns the default context.
 */
#include "Harrowick/Core/detail/MainContext.hpp"

#include <glib.h>

#include <exception>

#include "Harrowick/Core/Spawn.hpp"
#include "Harrowick/Log.hpp"

namespace Harrowick::detail {

namespace {

gboolean resume(gpointer address)
{
    std::coroutine_handle<>::from_address(address).resume();
    // Returning G_SOURCE_REMOVE makes each posted handle resume exactly once.
    return G_SOURCE_REMOVE;
}

} // namespace

void post_to_main(std::coroutine_handle<> handle) noexcept
{
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, &resume, handle.address(), nullptr);
    g_source_attach(source, g_main_context_default());
    // The context holds its own reference after attach, so dropping this one lets the source be
    // freed once it is removed.
    g_source_unref(source);
}

bool on_main_context() noexcept { return g_main_context_is_owner(g_main_context_default()); }

void Detached::promise_type::unhandled_exception() const noexcept
{
    try {
        // Rethrowing the current exception recovers its type; every exception is caught below,
        // since the function is noexcept.
        throw;
    } catch (const std::exception& error) {
        g_log(log_domain, G_LOG_LEVEL_CRITICAL, "A completion callback threw: %s", error.what());
    } catch (...) {
        g_log(log_domain, G_LOG_LEVEL_CRITICAL, "A completion callback threw");
    }
}

} // namespace Harrowick::detail
