#include "Quorvale/Json/JsonElement.hpp"

#include <utility>

#include "Quorvale/Json/Log.hpp"
#include "detail/Access.hpp"
#include "detail/ElementToNode.hpp"
#include "detail/GLibErrors.hpp"
#include "detail/Nodes.hpp"
#include "detail/Parsing.hpp"

namespace Quorvale::Json {

namespace {

using detail::JsonElementAccess;
using detail::require;

using Text = std::unique_ptr<char, decltype(&g_free)>;

detail::GObjectHolder<JsonParser> new_parser() { return detail::GObjectHolder<JsonParser>(json_parser_new()); }

detail::GObjectHolder<JsonGenerator> generator_of(JsonNode* node)
{
    detail::GObjectHolder<JsonGenerator> generator(json_generator_new());
    json_generator_set_root(generator.get(), node);
    return generator;
}

// Runs the caller's completion from GLib's main loop, where an exception must not go.
void complete(GAsyncResult* result, AsyncReadyCallback& callback)
{
    try {
        callback(result);
    } catch (const Error& error) {
        Quorvale::detail::uncaught_error(error);
    } catch (const std::exception& error) {
        g_log(log_domain, G_LOG_LEVEL_CRITICAL, "JsonElement: uncaught exception in a completion: %s", error.what());
    }
}

} // namespace

JsonElement::JsonElement(Adopt, detail::NodeHolder node) : node_(std::move(node)) {}

std::shared_ptr<JsonElement> JsonElement::from_string(const std::string& json)
{
    return JsonElementAccess::adopt(detail::parse(new_parser().get(), json));
}

std::shared_ptr<JsonElement> JsonElement::from_file(const std::string& path)
{
    auto parser = new_parser();
    GError* error = nullptr;
    if (!json_parser_load_from_file(parser.get(), path.c_str(), &error))
        detail::throw_error(error);
    return JsonElementAccess::adopt(detail::take_root(parser.get()));
}

std::shared_ptr<JsonElement> JsonElement::from_stream(GInputStream* stream)
{
    if (!require(stream != nullptr, "Quorvale::Json::JsonElement::from_stream", "stream != NULL"))
        return nullptr;
    auto parser = new_parser();
    GError* error = nullptr;
    if (!json_parser_load_from_stream(parser.get(), stream, nullptr, &error))
        detail::throw_error(error);
    return JsonElementAccess::adopt(detail::take_root(parser.get()));
}

void JsonElement::from_stream_async(GInputStream* stream, GCancellable* cancellable, AsyncReadyCallback callback)
{
    if (!require(stream != nullptr, "Quorvale::Json::JsonElement::from_stream_async", "stream != NULL") ||
        !require(cancellable != nullptr, "Quorvale::Json::JsonElement::from_stream_async", "cancellable != NULL"))
        return;
    // The task completes on the caller's thread-default main context and owns the parser.
    GTask* task = g_task_new(
        nullptr, cancellable,
        [](GObject*, GAsyncResult* result, gpointer data) {
            std::unique_ptr<AsyncReadyCallback> completion(static_cast<AsyncReadyCallback*>(data));
            if (*completion)
                complete(result, *completion);
        },
        new AsyncReadyCallback(std::move(callback)));
    JsonParser* parser = json_parser_new();
    g_task_set_task_data(task, parser, g_object_unref);
    json_parser_load_from_stream_async(
        parser, stream, cancellable,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            GTask* loaded = G_TASK(data);
            GError* error = nullptr;
            if (json_parser_load_from_stream_finish(JSON_PARSER(source), result, &error))
                g_task_return_pointer(loaded, json_parser_steal_root(JSON_PARSER(source)),
                                      reinterpret_cast<GDestroyNotify>(json_node_unref));
            else
                g_task_return_error(loaded, error);
            g_object_unref(loaded);
        },
        task);
}

std::shared_ptr<JsonElement> JsonElement::from_stream_finish(GAsyncResult* result)
{
    if (!require(result != nullptr && g_task_is_valid(result, nullptr), "Quorvale::Json::JsonElement::from_stream_finish",
                 "g_task_is_valid (result, NULL)"))
        return nullptr;
    GError* error = nullptr;
    detail::NodeHolder root(static_cast<JsonNode*>(g_task_propagate_pointer(G_TASK(result), &error)));
    if (error)
        detail::throw_error(error);
    if (!root)
        detail::throw_no_value();
    return JsonElementAccess::adopt(std::move(root));
}

std::shared_ptr<JsonElement> JsonElement::from_node(JsonNode* node)
{
    if (!require(node != nullptr, "Quorvale::Json::JsonElement::from_node", "node != NULL"))
        return nullptr;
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

std::string JsonElement::stringify(bool pretty)
{
    Text text(json_to_string(node_.get(), pretty), &g_free);
    return text.get();
}

void JsonElement::write_to_stream(GOutputStream* stream)
{
    if (!require(stream != nullptr, "Quorvale::Json::JsonElement::write_to_stream", "stream != NULL"))
        return;
    GError* error = nullptr;
    if (!json_generator_to_stream(generator_of(node_.get()).get(), stream, nullptr, &error))
        detail::throw_error(error);
}

void JsonElement::write_to_file(const std::string& path)
{
    GError* error = nullptr;
    if (!json_generator_to_file(generator_of(node_.get()).get(), path.c_str(), &error))
        detail::throw_error(error);
}

} // namespace Quorvale::Json
