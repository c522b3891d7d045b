/*
 * Reads JSON Lines from a GIO input stream. Each line comes through a GDataInputStream, is parsed
 * by the one json-glib parser the stream keeps, and is adopted as a JSON element. The tracker from
 * get_tracker holds a shared reference to the stream and reads one line ahead, so has_next answers
 * from the element it already has. A failed read or parse ends the sequence and is rethrown by
 * has_next. The end of the stream shows as a null element from read_next.
 */
#include "Quorvale/Json/JsonlInputStream.hpp"

#include <exception>
#include <string_view>
#include <utility>

#include "Quorvale/Json/Log.hpp"
#include "detail/Access.hpp"
#include "detail/GLibErrors.hpp"
#include "detail/Parsing.hpp"

namespace Quorvale::Json {

namespace {

// Reads one line ahead. A failed line is logged when it is read and thrown in place of
// the element that would follow, on every later question.
class JsonlTracker final : public Tracker<JsonElementPtr> {
public:
    // Reading in the constructor means the first line is read, and can fail, as soon as the
    // tracker is made rather than at the first has_next.
    explicit JsonlTracker(std::shared_ptr<JsonlInputStream> stream) : stream_(std::move(stream)) { advance(); }

    bool has_next() override
    {
        // The failure is never cleared, so every later has_next rethrows the same exception.
        if (failure_)
            std::rethrow_exception(failure_);
        return next_ != nullptr;
    }

    JsonElementPtr get_next() override
    {
        // The move leaves next_ null until advance refills it; past the end, get_next returns null
        // and reads again.
        JsonElementPtr result = std::move(next_);
        advance();
        return result;
    }

private:
    void advance()
    {
        try {
            next_ = stream_->read_next();
        } catch (const Error& error) {
            // Only exceptions of type Error are caught here; any other leaves advance and reaches
            // the caller of the constructor or get_next.
            g_log(log_domain, G_LOG_LEVEL_WARNING, "Jsonl:27: Premature end of JsonlInputStream due to error: %s",
                  error.message().c_str());
            next_ = nullptr;
            failure_ = std::current_exception();
        }
    }

    std::shared_ptr<JsonlInputStream> stream_;
    JsonElementPtr next_;
    std::exception_ptr failure_;
};

detail::GObjectHolder<GDataInputStream> data_stream_of(GInputStream* stream)
{
    // A stream that is already a data stream is reused with a new reference instead of being
    // wrapped in a second data stream.
    if (G_IS_DATA_INPUT_STREAM(stream))
        return detail::GObjectHolder<GDataInputStream>(G_DATA_INPUT_STREAM(g_object_ref(stream)));
    return detail::GObjectHolder<GDataInputStream>(g_data_input_stream_new(stream));
}

} // namespace

JsonlInputStream::JsonlInputStream(Adopt, detail::GObjectHolder<GDataInputStream> stream)
    : stream_(std::move(stream)), parser_(json_parser_new())
{
}

std::shared_ptr<JsonlInputStream> JsonlInputStream::create(GInputStream* stream)
{
    if (!detail::require(stream != nullptr, "Quorvale::Json::JsonlInputStream::create", "stream != NULL"))
        return nullptr;
    // When the check fails, create returns null instead of a stream.
    return std::make_shared<JsonlInputStream>(Adopt{}, data_stream_of(stream));
}

std::shared_ptr<JsonlInputStream> JsonlInputStream::from_file(GFile* file)
{
    if (!detail::require(file != nullptr, "Quorvale::Json::JsonlInputStream::from_file", "file != NULL"))
        return nullptr;
    GError* error = nullptr;
    // On failure g_file_read returns null and sets error, which throw_error throws and frees.
    detail::GObjectHolder<GFileInputStream> opened(g_file_read(file, nullptr, &error));
    if (!opened)
        detail::throw_error(error);
    // The data stream takes its own reference to the file stream, so the one held by opened can be
    // dropped when this returns.
    return std::make_shared<JsonlInputStream>(
        Adopt{}, detail::GObjectHolder<GDataInputStream>(g_data_input_stream_new(G_INPUT_STREAM(opened.get()))));
}

JsonElementPtr JsonlInputStream::read_next()
{
    GError* error = nullptr;
    gsize length = 0;
    // A null line means either the end of the stream or a failure, and error tells the two apart.
    // The newline is not part of the line, and length counts its bytes. A blank line is not
    // skipped and goes to parse like any other.
    std::unique_ptr<char, decltype(&g_free)> line(g_data_input_stream_read_line(stream_.get(), &length, nullptr, &error),
                                                 &g_free);
    if (error)
        detail::throw_error(error);
    if (!line)
        return nullptr;
    // Passing the length lets parse see any bytes that follow a zero byte in the line.
    return detail::JsonElementAccess::adopt(detail::parse(parser_.get(), std::string_view(line.get(), length)));
}

void JsonlInputStream::close()
{
    GError* error = nullptr;
    // Closing the data stream also closes its base stream unless GIO was told otherwise.
    if (!g_input_stream_close(G_INPUT_STREAM(stream_.get()), nullptr, &error))
        detail::throw_error(error);
}

void JsonlInputStream::set_base_stream(GDataInputStream* stream)
{
    if (!detail::require(stream != nullptr, "Quorvale::Json::JsonlInputStream::set_base_stream", "stream != NULL"))
        return;
    // reset drops the reference to the old data stream without closing it.
    stream_.reset(G_DATA_INPUT_STREAM(g_object_ref(stream)));
}

std::unique_ptr<Tracker<JsonElementPtr>> JsonlInputStream::get_tracker()
{
    // The tracker shares ownership of this stream, so the stream outlives the tracker.
    return std::make_unique<JsonlTracker>(shared_from(this));
}

// The number of lines cannot be known without reading the whole stream.
std::optional<uint32_t> JsonlInputStream::peek_count() { return std::nullopt; }

std::shared_ptr<EnumerableInfo> JsonlInputStream::get_info()
{
    return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::EXTERNAL);
}

} // namespace Quorvale::Json
