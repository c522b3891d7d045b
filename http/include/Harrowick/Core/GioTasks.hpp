#pragma once
// GIO's asynchronous calls as tasks. Each completes on the default main context (the one
// of the calling thread when it has its own, which the framework's threads do not) and
// throws the call's error: an IOError for GIO's I/O domain, else a Quorvale::Error.

#include <gio/gio.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Task.hpp"
#include "detail/GLib.hpp"

namespace Harrowick {

// Reads at most `buffer.size()` bytes from `stream` into `buffer`; 0 at the end of the
// stream. The caller keeps the stream and the buffer alive until it finishes.
Task<size_t> read_from_stream(GInputStream* stream, std::span<uint8_t> buffer, int priority = G_PRIORITY_DEFAULT);

// Writes all of `data` to `stream`.
Task<void> write_to_stream(GOutputStream* stream, std::span<const uint8_t> data, int priority = G_PRIORITY_DEFAULT);

// The requested attributes of `file` ("standard::*" and the like).
Task<detail::GObjectPtr<GFileInfo>> query_file_info(GFile* file, const char* attributes,
                                                    GFileQueryInfoFlags flags = G_FILE_QUERY_INFO_NONE,
                                                    int priority = G_PRIORITY_DEFAULT);

// `file` opened for reading.
Task<detail::GObjectPtr<GFileInputStream>> open_file_for_reading(GFile* file, int priority = G_PRIORITY_DEFAULT);

// An enumeration of the children of `directory` with the requested attributes.
Task<detail::GObjectPtr<GFileEnumerator>> enumerate_children(GFile* directory, const char* attributes,
                                                             GFileQueryInfoFlags flags = G_FILE_QUERY_INFO_NONE,
                                                             int priority = G_PRIORITY_DEFAULT);

// The next entries of `enumerator`, at most `count`; none once it is exhausted.
Task<std::vector<detail::GObjectPtr<GFileInfo>>> next_files(GFileEnumerator* enumerator, int count,
                                                            int priority = G_PRIORITY_DEFAULT);

} // namespace Harrowick
