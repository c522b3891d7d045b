/*
 * Writes elements to a GIO output stream through a GDataOutputStream as JSON Lines. Each element
 * that is not already a JsonElement is converted first, then stringified with stringify(false) and
 * written with a trailing newline. Both write_all overloads and write_object go through write, and
 * write goes through write_line, so each element written becomes one line. flush and close turn
 * GIO failures into thrown errors.
 */
#include "Quorvale/Json/JsonlOutputStream.hpp"

#include <utility>

#include "Quorvale/Json/JsonElement.hpp"
#include "Quorvale/Json/Log.hpp"
#include "detail/Access.hpp"
#include "detail/ElementToNode.hpp"
#include "detail/GLibErrors.hpp"

namespace Quorvale::Json {

JsonlOutputStream::JsonlOutputStream(Adopt, detail::GObjectHolder<GDataOutputStream> stream)
    : stream_(std::move(stream))
{
}

std::shared_ptr<JsonlOutputStream> JsonlOutputStream::create(GOutputStream* stream)
{
    if (!detail::require(stream != nullptr, "Quorvale::Json::JsonlOutputStream::create", "stream != NULL"))
        return nullptr;
    // An existing data stream is reused with a new reference; any other stream is wrapped.
    detail::GObjectHolder<GDataOutputStream> data(G_IS_DATA_OUTPUT_STREAM(stream)
                                                      ? G_DATA_OUTPUT_STREAM(g_object_ref(stream))
                                                      : g_data_output_stream_new(stream));
    return std::make_shared<JsonlOutputStream>(Adopt{}, std::move(data));
}

void JsonlOutputStream::write(const std::shared_ptr<Element>& element)
{
    if (!detail::require(element != nullptr, "Quorvale::Json::JsonlOutputStream::write", "element != NULL"))
        return;
    // A JsonElement is written as it is; any other element is first converted by from_element.
    if (auto* json = dynamic_cast<JsonElement*>(element.get()))
        write_line(*json);
    else
        write_line(*JsonElement::from_element(element));
}

void JsonlOutputStream::write_all(const std::shared_ptr<Enumerable<std::shared_ptr<Element>>>& elements)
{
    if (!detail::require(elements != nullptr, "Quorvale::Json::JsonlOutputStream::write_all", "elements != NULL"))
        return;
    // Elements are written in the order the enumerable yields them. If one fails, the lines
    // already written stay in the stream.
    elements->iterate([this](const std::shared_ptr<Element>& element) { write(element); });
}

void JsonlOutputStream::write_all(const std::shared_ptr<Enumerable<JsonElementPtr>>& elements)
{
    if (!detail::require(elements != nullptr, "Quorvale::Json::JsonlOutputStream::write_all", "elements != NULL"))
        return;
    elements->iterate([this](const JsonElementPtr& element) { write(element); });
}

void JsonlOutputStream::write_object(const std::shared_ptr<Properties>& object)
{
    if (!detail::require(object != nullptr, "Quorvale::Json::JsonlOutputStream::write_object", "object != NULL"))
        return;
    // Wrapping the object in a native element sends it down the same conversion path as any other
    // element that is not JSON.
    write(std::make_shared<NativeElement<std::shared_ptr<Properties>>>(object));
}

void JsonlOutputStream::flush()
{
    GError* error = nullptr;
    // A failed flush throws; what was put before it may still sit in the stream's buffer.
    if (!g_output_stream_flush(G_OUTPUT_STREAM(stream_.get()), nullptr, &error))
        detail::throw_error(error);
}

void JsonlOutputStream::close()
{
    GError* error = nullptr;
    if (!g_output_stream_close(G_OUTPUT_STREAM(stream_.get()), nullptr, &error))
        detail::throw_error(error);
}

void JsonlOutputStream::set_base_stream(GDataOutputStream* stream)
{
    if (!detail::require(stream != nullptr, "Quorvale::Json::JsonlOutputStream::set_base_stream", "stream != NULL"))
        return;
    // The old data stream is neither flushed nor closed when it is replaced.
    stream_.reset(G_DATA_OUTPUT_STREAM(g_object_ref(stream)));
}

void JsonlOutputStream::write_line(JsonElement& element)
{
    // The newline is appended here, not by stringify.
    std::string line = element.stringify(false);
    line += '\n';
    GError* error = nullptr;
    // A failed write throws, and part of the line may already be in the stream.
    if (!g_data_output_stream_put_string(stream_.get(), line.c_str(), nullptr, &error))
        detail::throw_error(error);
}

} // namespace Quorvale::Json
