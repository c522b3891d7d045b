// The scripted input stream, a GInputStream subclass with a synchronous read that GIO's
// default asynchronous read runs on its worker threads.

#include "ScriptedStream.hpp"

#include <algorithm>
#include <cstring>

namespace {

// GInputStream comes first so GObject casts to and from this struct hold. data is owned by the
// stream, position is the next unread byte, step caps each read, fail_at is the read number that
// fails, and reads counts reads.
struct ScriptedStream {
    GInputStream parent_instance;
    std::vector<uint8_t>* data;
    size_t position;
    size_t step;
    int fail_at;
    int reads;
};

struct ScriptedStreamClass {
    GInputStreamClass parent_class;
};

G_DEFINE_TYPE(ScriptedStream, scripted_stream_type, G_TYPE_INPUT_STREAM)

gssize scripted_read(GInputStream* stream, void* buffer, gsize count, GCancellable*, GError** error)
{
    auto* self = reinterpret_cast<ScriptedStream*>(stream);
    // Every read is counted, including the failing one. Since the counter is already 1 or more
    // when compared, a fail_at of 0 never matches.
    if (++self->reads == self->fail_at) {
        g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_FAILED, "scripted failure");
        return -1;
    }
    // Takes the smallest of the requested count, the step and the bytes left. For 250 bytes in
    // steps of 100 at position 200 this gives 50, and at the end it gives 0, which GIO treats as
    // end of stream.
    size_t n = std::min({count, self->step, self->data->size() - self->position});
    if (n > 0)
        std::memcpy(buffer, self->data->data() + self->position, n);
    self->position += n;
    return static_cast<gssize>(n);
}

void scripted_finalize(GObject* object)
{
    // The vector was allocated with new by the creator, so it is freed here before the parent's
    // finalize runs.
    delete reinterpret_cast<ScriptedStream*>(object)->data;
    G_OBJECT_CLASS(scripted_stream_type_parent_class)->finalize(object);
}

void scripted_stream_type_class_init(ScriptedStreamClass* klass)
{
    G_INPUT_STREAM_CLASS(klass)->read_fn = scripted_read;
    G_OBJECT_CLASS(klass)->finalize = scripted_finalize;
}

void scripted_stream_type_init(ScriptedStream*) {}

} // namespace

namespace HarrowickTests {

GInputStream* scripted_stream(const std::vector<uint8_t>& data, size_t step, int fail_at)
{
    // position and reads start at zero because GObject zero-fills new instances; only data, step
    // and fail_at are set here.
    auto* stream = static_cast<ScriptedStream*>(g_object_new(scripted_stream_type_get_type(), nullptr));
    stream->data = new std::vector<uint8_t>(data);
    stream->step = step;
    stream->fail_at = fail_at;
    return G_INPUT_STREAM(stream);
}

} // namespace HarrowickTests
