#pragma once
// Whole-file reads and writes through GIO, whose failures are thrown as GIO reports them
// (an IOError for GIO's I/O domain).

#include <optional>
#include <string>
#include <string_view>

namespace Harrowick::detail {

// The whole file as text; nothing when the path does not exist.
std::optional<std::string> read_existing_file(const std::string& path);
// Replaces the file's contents with `contents`.
void write_whole_file(const std::string& path, std::string_view contents);

} // namespace Harrowick::detail
