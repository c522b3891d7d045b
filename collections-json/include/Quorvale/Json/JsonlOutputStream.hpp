#pragma once
// JSON Lines written to a GIO output stream: one compact JSON text and "\n" per element,
// each line in one write. It buffers nothing itself: flush() or close() push out what the
// streams below it hold.

#include <gio/gio.h>

#include <concepts>
#include <memory>

#include <Quorvale/Quorvale.hpp>

#include "Forward.hpp"
#include "JsonGlibTypes.hpp"
#include "Log.hpp"

namespace Quorvale::Json {

class JsonlOutputStream : public Object {
    struct Adopt {
        explicit Adopt() = default;
    };

public:
    QUORVALE_TYPE("QuorvaleJsonJsonlOutputStream", Object)

    // Writes to `stream`, which it holds.
    JsonlOutputStream(Adopt, detail::GObjectHolder<GDataOutputStream> stream);

    // Writes to `stream`: a data output stream directly, any other through a new one.
    // Null with a critical when `stream` is null.
    static std::shared_ptr<JsonlOutputStream> create(GOutputStream* stream);

    // Writes the element's line: a JSON element as it is, any other element converted
    // with JsonElement::from_element, whose ElementError is thrown with nothing written.
    // GIO's write error is thrown.
    void write(const std::shared_ptr<Element>& element);
    // Writes each element in order; the first error stops the walk and is thrown.
    void write_all(const std::shared_ptr<Enumerable<std::shared_ptr<Element>>>& elements);
    void write_all(const std::shared_ptr<Enumerable<JsonElementPtr>>& elements);
    // Writes the properties as one JSON object line.
    void write_object(const std::shared_ptr<Properties>& object);
    // Writes each property collection as an object line; the first error stops the walk.
    template <std::derived_from<Properties> P>
    void write_all_objects(const std::shared_ptr<Enumerable<std::shared_ptr<P>>>& objects)
    {
        if (!detail::require(objects != nullptr, "Quorvale::Json::JsonlOutputStream::write_all_objects",
                             "objects != NULL"))
            return;
        objects->iterate([this](const std::shared_ptr<P>& object) { write_object(object); });
    }
    void flush();
    void close();

    // The data stream written, borrowed.
    GDataOutputStream* get_base_stream() const noexcept { return stream_.get(); }
    // Writes to `stream` from now on, holding a reference to it; null is refused with a critical.
    void set_base_stream(GDataOutputStream* stream);

private:
    void write_line(JsonElement& element);

    detail::GObjectHolder<GDataOutputStream> stream_;
};

} // namespace Quorvale::Json
