/*
 * Turns GIO's callback-based async calls into awaitable coroutine steps. Each function wraps one
 * GIO call in a GioCall. Its await_suspend starts the call, and its static ready callback collects
 * the result with the matching finish function, then resumes the coroutine on the main context.
 * await_resume rethrows a GError or returns the result, and each function holds a reference on its
 * GIO object until the call completes.
 */
#include "Harrowick/Core/GioTasks.hpp"

#include <functional>
#include <optional>
#include <utility>

namespace Harrowick {

namespace {

// One GIO call: `start` begins it with our callback, `finish` collects its result. The
// callback runs on the main context and resumes the waiting coroutine there.
template <class R> class GioCall {
public:
    using Start = std::function<void(GAsyncReadyCallback, gpointer)>;
    using Finish = std::function<R(GAsyncResult*, GError**)>;

    // start and finish capture the calling coroutine's locals by reference, as every function
    // below does; those stay valid because the frame stays suspended until ready resumes it.
    GioCall(Start start, Finish finish) : start_(std::move(start)), finish_(std::move(finish)) {}

    // Always suspends, since GIO reports even an immediate result through the callback.
    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> handle)
    {
        // Stored before the call starts, because ready reads it as soon as GIO has the call.
        handle_ = handle;
        // Started from a local: once GIO has the call, the callback may run (and the
        // frame go on) before this returns.
        Start start = std::move(start_);
        start(&GioCall::ready, this);
    }

    R await_resume()
    {
        // Exchanged to null so that throw_gerror frees the error exactly once.
        if (error_)
            detail::throw_gerror(std::exchange(error_, nullptr));
        // Reached only when no error was set, after ready has filled result_.
        return std::move(*result_);
    }

private:
    // The source object is not needed; data is the GioCall that await_suspend passed to start.
    static void ready(GObject*, GAsyncResult* result, gpointer data)
    {
        auto* self = static_cast<GioCall*>(data);
        // The result is collected here while the callback runs, and finish_ writes any failure
        // into error_.
        self->result_.emplace(self->finish_(result, &self->error_));
        // Copied to a local because resuming may end the coroutine frame, and the GioCall inside
        // it.
        std::coroutine_handle<> handle = self->handle_;
        // On the main context the coroutine resumes at once; from any other thread it is queued as
        // an idle source on the default context.
        if (detail::on_main_context())
            handle.resume();
        else
            detail::post_to_main(handle);
    }

    Start start_;
    Finish finish_;
    std::coroutine_handle<> handle_;
    std::optional<R> result_;
    GError* error_ = nullptr;
};

} // namespace

Task<size_t> read_from_stream(GInputStream* stream, std::span<uint8_t> buffer, int priority)
{
    // The reference keeps the stream alive until the read completes, even if the caller drops its
    // own.
    auto keep = detail::GObjectPtr<GInputStream>::ref(stream);
    gssize read = co_await GioCall<gssize>(
        [&](GAsyncReadyCallback ready, gpointer data) {
            g_input_stream_read_async(stream, buffer.data(), buffer.size(), priority, nullptr, ready, data);
        },
        [&](GAsyncResult* result, GError** error) { return g_input_stream_read_finish(stream, result, error); });
    // A failed read throws in await_resume, so read is never negative here; 0 means the end of the
    // stream.
    co_return static_cast<size_t>(read);
}

Task<void> write_to_stream(GOutputStream* stream, std::span<const uint8_t> data, int priority)
{
    auto keep = detail::GObjectPtr<GOutputStream>::ref(stream);
    co_await GioCall<gboolean>(
        [&](GAsyncReadyCallback ready, gpointer user_data) {
            g_output_stream_write_all_async(stream, data.data(), data.size(), priority, nullptr, ready, user_data);
        },
        [&](GAsyncResult* result, GError** error) {
            // The written count is not asked for: write_all either writes all of data or sets an
            // error.
            return g_output_stream_write_all_finish(stream, result, nullptr, error);
        });
}

Task<detail::GObjectPtr<GFileInfo>> query_file_info(GFile* file, const char* attributes, GFileQueryInfoFlags flags,
                                                    int priority)
{
    auto keep = detail::GObjectPtr<GFile>::ref(file);
    co_return co_await GioCall<detail::GObjectPtr<GFileInfo>>(
        [&](GAsyncReadyCallback ready, gpointer data) {
            g_file_query_info_async(file, attributes, flags, priority, nullptr, ready, data);
        },
        [&](GAsyncResult* result, GError** error) {
            // adopt takes over the reference GIO returns without adding one; on error the pointer
            // is null and await_resume throws before it is used.
            return detail::GObjectPtr<GFileInfo>::adopt(g_file_query_info_finish(file, result, error));
        });
}

Task<detail::GObjectPtr<GFileInputStream>> open_file_for_reading(GFile* file, int priority)
{
    auto keep = detail::GObjectPtr<GFile>::ref(file);
    co_return co_await GioCall<detail::GObjectPtr<GFileInputStream>>(
        [&](GAsyncReadyCallback ready, gpointer data) { g_file_read_async(file, priority, nullptr, ready, data); },
        [&](GAsyncResult* result, GError** error) {
            return detail::GObjectPtr<GFileInputStream>::adopt(g_file_read_finish(file, result, error));
        });
}

Task<detail::GObjectPtr<GFileEnumerator>> enumerate_children(GFile* directory, const char* attributes,
                                                             GFileQueryInfoFlags flags, int priority)
{
    auto keep = detail::GObjectPtr<GFile>::ref(directory);
    co_return co_await GioCall<detail::GObjectPtr<GFileEnumerator>>(
        [&](GAsyncReadyCallback ready, gpointer data) {
            g_file_enumerate_children_async(directory, attributes, flags, priority, nullptr, ready, data);
        },
        [&](GAsyncResult* result, GError** error) {
            return detail::GObjectPtr<GFileEnumerator>::adopt(
                g_file_enumerate_children_finish(directory, result, error));
        });
}

Task<std::vector<detail::GObjectPtr<GFileInfo>>> next_files(GFileEnumerator* enumerator, int count, int priority)
{
    auto keep = detail::GObjectPtr<GFileEnumerator>::ref(enumerator);
    co_return co_await GioCall<std::vector<detail::GObjectPtr<GFileInfo>>>(
        [&](GAsyncReadyCallback ready, gpointer data) {
            g_file_enumerator_next_files_async(enumerator, count, priority, nullptr, ready, data);
        },
        [&](GAsyncResult* result, GError** error) {
            // The end of the enumeration yields an empty list and therefore an empty vector.
            std::vector<detail::GObjectPtr<GFileInfo>> infos;
            GList* list = g_file_enumerator_next_files_finish(enumerator, result, error);
            for (GList* item = list; item; item = item->next)
                infos.push_back(detail::GObjectPtr<GFileInfo>::adopt(static_cast<GFileInfo*>(item->data)));
            g_list_free(list);
            return infos;
        });
}

} // namespace Harrowick
