#pragma once
// Points in time to and from ISO 8601 text, through GLib's date-times.

#include <chrono>
#include <optional>
#include <string>

namespace Quorvale::Json::detail {

using TimePoint = std::chrono::system_clock::time_point;

// The UTC ISO 8601 text of `time`, to the microsecond ("2024-01-02T03:04:05Z").
std::string format_iso8601(TimePoint time);
// The instant of ISO 8601 text that names its zone, to the microsecond; nothing for other
// text and for instants a time point cannot hold.
std::optional<TimePoint> parse_iso8601(const char* text);

} // namespace Quorvale::Json::detail
