#pragma once
// JSON Lines read lazily: one JSON element per line of a GIO input stream. A one-pass
// sequence: every tracker continues wherever the stream is, reading one line ahead (a
// dropped tracker loses the line it had read), so counting or iterating consumes it.
//
// A line that cannot be read or parsed logs "Jsonl:27: Premature end of JsonlInputStream
// due to error: <message>" as a warning when it is read, and the traversal then throws
// that error in place of the next element, after the elements before it.

#include <gio/gio.h>

#include <memory>
#include <optional>

#include <Quorvale/Quorvale.hpp>

#include "Forward.hpp"
#include "JsonElements.hpp"
#include "JsonGlibTypes.hpp"

namespace Quorvale::Json {

class JsonlInputStream : public JsonElements {
    struct Adopt {
        explicit Adopt() = default;
    };

public:
    QUORVALE_TYPE("QuorvaleJsonJsonlInputStream", Enumerable<JsonElementPtr>, JsonElements)
    QUORVALE_STICKY_OPERATIONS(JsonElements, JsonElementPtr)

    // Reads `stream`, which it holds.
    JsonlInputStream(Adopt, detail::GObjectHolder<GDataInputStream> stream);

    // Reads `stream`: a data input stream directly, any other through a new one. Null
    // with a critical when `stream` is null.
    static std::shared_ptr<JsonlInputStream> create(GInputStream* stream);
    // Reads the file; GIO's open error is thrown. Null with a critical when `file` is null.
    static std::shared_ptr<JsonlInputStream> from_file(GFile* file);

    // The element of the next line, or null at the end of the stream; a read or parse
    // error is thrown.
    JsonElementPtr read_next();
    // Closes the data stream and the stream it wraps; an error is thrown.
    void close();

    // The data stream read, borrowed.
    GDataInputStream* get_base_stream() const noexcept { return stream_.get(); }
    // Reads `stream` from now on, holding a reference to it; null is refused with a critical.
    void set_base_stream(GDataInputStream* stream);

    std::unique_ptr<Tracker<JsonElementPtr>> get_tracker() override;
    // Unknown: nothing.
    std::optional<uint32_t> peek_count() override;
    std::shared_ptr<EnumerableInfo> get_info() override;

private:
    detail::GObjectHolder<GDataInputStream> stream_;
    // Parses every line, so that reading does not make a parser per line.
    detail::GObjectHolder<JsonParser> parser_;
};

} // namespace Quorvale::Json
