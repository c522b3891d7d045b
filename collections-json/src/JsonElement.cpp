/*
 * Builds a JSON element from text, a file, a stream (read blocking or asynchronously), a json-glib
 * node, or the collections library's properties and elements, and writes it back out as text. Each
 * source ends in a json-glib node that is handed to JsonElementAccess::adopt. Every parse uses a
 * fresh parser from new_parser. The asynchronous read copies the stream into memory and parses it
 * in the splice callback. It stores the root, or a GError, in a GTask that from_stream_finish
 * later unpacks.
 */
#include "Quorvale/Json/JsonElement.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "Quorvale/Json/Log.hpp"
#include "detail/Access.hpp"
#include "detail/ElementToNode.hpp"
#include "detail/GLibErrors.hpp"
#include "detail/Nodes.hpp"
#include "detail/Parsing.hpp"
#include "detail/StreamContents.hpp"
#include "detail/TextWriter.hpp"

namespace Quorvale::Json {

namespace {

using detail::JsonElementAccess;
using detail::require;

using Text = std::unique_ptr<char, decltype(&g_free)>;

// Each call makes its own parser. At a call site the holder is a temporary, so it lives until the
// end of the full expression, after parse has returned.
detail::GObjectHolder<JsonParser> new_parser() { return detail::GObjectHolder<JsonParser>(json_parser_new()); }

// The parse of what a stream read asynchronously gave, or its failure, returned by `task`.
void return_parsed(GTask* task, GMemoryOutputStream* contents)
{
    // A parse Error becomes a GError on the task, because the task's result, not an exception, is
    // what reaches from_stream_finish.
    try {
        // The memory stream's buffer is not NUL-terminated text, so its exact data size bounds the
        // view.
        const std::string_view text(static_cast<const char*>(g_memory_output_stream_get_data(contents)),
                                    g_memory_output_stream_get_data_size(contents));
        detail::NodeHolder root = detail::parse(new_parser().get(), text);
        // The task now owns the root, and json_node_unref frees it if no one propagates the
        // result.
        g_task_return_pointer(task, root.release(), reinterpret_cast<GDestroyNotify>(json_node_unref));
    } catch (const Error& failure) {
        // The domain string is turned back into a quark so that the GError keeps the Error's
        // domain and code. The "%s" keeps the message from being read as a format.
        g_task_return_new_error(task, g_quark_from_string(failure.domain().c_str()), failure.code(), "%s",
                                failure.message().c_str());
    }
}

// Runs the caller's completion from GLib's main loop, where an exception must not go.
void complete(GAsyncResult* result, AsyncReadyCallback& callback)
{
    // Errors are caught first, so they take uncaught_error's path. Any other std::exception is
    // logged as critical instead.
    try {
        callback(result);
    } catch (const Error& error) {
        Quorvale::detail::uncaught_error(error);
    } catch (const std::exception& error) {
        g_log(log_domain, G_LOG_LEVEL_CRITICAL, "JsonElement: uncaught exception in a completion: %s", error.what());
    }
}

} // namespace

// The element keeps the holder it is given, and with it the node.
JsonElement::JsonElement(Adopt, detail::NodeHolder node) : node_(std::move(node)) {}

std::shared_ptr<JsonElement> JsonElement::from_string(const std::string& json)
{
    return JsonElementAccess::adopt(detail::parse(new_parser().get(), json));
}

std::shared_ptr<JsonElement> JsonElement::from_file(const std::string& path)
{
    // Read whole, as json-glib reads a file, so that the text is checked before it is parsed.
    GError* error = nullptr;
    char* contents = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(path.c_str(), &contents, &length, &error))
        detail::throw_error(error);
    // The buffer is freed with g_free when text leaves scope, whether parse returns or throws.
    Text text(contents, &g_free);
    // The length, not a NUL, ends the text, and the path goes to parse along with it.
    return JsonElementAccess::adopt(detail::parse(new_parser().get(), std::string_view(text.get(), length), path));
}

std::shared_ptr<JsonElement> JsonElement::from_stream(GInputStream* stream)
{
    // A null stream logs a critical through require and returns null instead of throwing.
    if (!require(stream != nullptr, "Quorvale::Json::JsonElement::from_stream", "stream != NULL"))
        return nullptr;
    // read_to_end reads on the calling thread until the stream is exhausted; then the whole text
    // is parsed.
    return JsonElementAccess::adopt(detail::parse(new_parser().get(), detail::read_to_end(stream)));
}

void JsonElement::from_stream_async(GInputStream* stream, GCancellable* cancellable, AsyncReadyCallback callback)
{
    // Both arguments are required. If either is null, the callback is never called.
    if (!require(stream != nullptr, "Quorvale::Json::JsonElement::from_stream_async", "stream != NULL") ||
        !require(cancellable != nullptr, "Quorvale::Json::JsonElement::from_stream_async", "cancellable != NULL"))
        return;
    // The task completes on the caller's thread-default main context and owns what was read
    // so far; the stream is read whole, as json-glib would, and checked before it is parsed.
    GTask* task = g_task_new(
        nullptr, cancellable,
        [](GObject*, GAsyncResult* result, gpointer data) {
            // The callback was heap-allocated for the task, and the unique_ptr deletes it whatever
            // happens after.
            std::unique_ptr<AsyncReadyCallback> completion(static_cast<AsyncReadyCallback*>(data));
            // An empty callback is skipped, but it is still freed.
            if (*completion)
                complete(result, *completion);
        },
        new AsyncReadyCallback(std::move(callback)));
    // A growable in-memory target that collects every byte the splice reads.
    GOutputStream* contents = g_memory_output_stream_new_resizable();
    // The task owns the memory stream and unrefs it when the task is finalized.
    g_task_set_task_data(task, contents, g_object_unref);
    // CLOSE_TARGET closes only the memory stream when the splice ends. Its buffer stays readable,
    // and the input stream is left open.
    g_output_stream_splice_async(
        contents, stream, G_OUTPUT_STREAM_SPLICE_CLOSE_TARGET, G_PRIORITY_DEFAULT, cancellable,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            GTask* read = G_TASK(data);
            GError* error = nullptr;
            // A negative count means the splice failed or was cancelled, and that GError becomes
            // the task's result as it is.
            if (g_output_stream_splice_finish(G_OUTPUT_STREAM(source), result, &error) < 0)
                g_task_return_error(read, error);
            else
                return_parsed(read, G_MEMORY_OUTPUT_STREAM(source));
            // Drops the reference taken by g_task_new, which was passed here as data. The task has
            // been given its result first.
            g_object_unref(read);
        },
        task);
}

std::shared_ptr<JsonElement> JsonElement::from_stream_finish(GAsyncResult* result)
{
    // The null check comes first so that g_task_is_valid never sees null. A null source object is
    // required, matching the task made in from_stream_async.
    if (!require(result != nullptr && g_task_is_valid(result, nullptr), "Quorvale::Json::JsonElement::from_stream_finish",
                 "g_task_is_valid (result, NULL)"))
        return nullptr;
    GError* error = nullptr;
    // Propagating moves ownership of the root out of the task into this holder.
    detail::NodeHolder root(static_cast<JsonNode*>(g_task_propagate_pointer(G_TASK(result), &error)));
    if (error)
        detail::throw_error(error);
    // A result with neither an error nor a node still throws rather than yielding an empty
    // element.
    if (!root)
        detail::throw_no_value();
    return JsonElementAccess::adopt(std::move(root));
}

std::shared_ptr<JsonElement> JsonElement::from_node(JsonNode* node)
{
    if (!require(node != nullptr, "Quorvale::Json::JsonElement::from_node", "node != NULL"))
        return nullptr;
    // The element adopts the holder that copy_node returns, not the caller's node.
    return JsonElementAccess::adopt(detail::copy_node(node));
}

std::shared_ptr<JsonElement> JsonElement::from_properties(const std::shared_ptr<Properties>& properties)
{
    if (!require(properties != nullptr, "Quorvale::Json::JsonElement::from_properties", "properties != NULL"))
        return nullptr;
    return JsonElementAccess::adopt(detail::node_from_properties(*properties));
}

std::shared_ptr<JsonElement>
JsonElement::from_elements(const std::shared_ptr<Enumerable<std::shared_ptr<Element>>>& elements)
{
    if (!require(elements != nullptr, "Quorvale::Json::JsonElement::from_elements", "elements != NULL"))
        return nullptr;
    return JsonElementAccess::adopt(detail::node_from_elements(*elements));
}

std::shared_ptr<JsonElement> JsonElement::from_element(const std::shared_ptr<Element>& element)
{
    if (!require(element != nullptr, "Quorvale::Json::JsonElement::from_element", "element != NULL"))
        return nullptr;
    return JsonElementAccess::adopt(detail::node_from_element(*element));
}

std::string JsonElement::stringify(bool pretty) { return detail::to_text(node_.get(), pretty); }

void JsonElement::write_to_stream(GOutputStream* stream)
{
    if (!require(stream != nullptr, "Quorvale::Json::JsonElement::write_to_stream", "stream != NULL"))
        return;
    // A stream may take part of a write: all of the text goes out, or the write fails.
    const std::string text = detail::to_text(node_.get(), false);
    gsize written = 0;
    GError* error = nullptr;
    // write_all may report failure without setting a GError. So only a set error is thrown here,
    // and a short count is caught below.
    if (!g_output_stream_write_all(stream, text.data(), text.size(), &written, nullptr, &error) && error)
        detail::throw_error(error);
    // For example, a stream that accepts 10 of 25 bytes raises a G_IO_ERROR_FAILED Error reading
    // "The stream took 10 of 25 bytes".
    if (written != text.size())
        throw Error(g_quark_to_string(G_IO_ERROR), G_IO_ERROR_FAILED,
                    "The stream took " + std::to_string(written) + " of " + std::to_string(text.size()) + " bytes");
}

void JsonElement::write_to_file(const std::string& path)
{
    // The text is compact, as in write_to_stream.
    const std::string text = detail::to_text(node_.get(), false);
    GError* error = nullptr;
    // g_file_set_contents replaces the whole file with exactly text.size() bytes. On failure its
    // GError is thrown as an Error.
    if (!g_file_set_contents(path.c_str(), text.data(), static_cast<gssize>(text.size()), &error))
        detail::throw_error(error);
}

} // namespace Quorvale::Json
