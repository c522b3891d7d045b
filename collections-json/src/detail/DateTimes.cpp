/*
 * Converts between system_clock time points and ISO 8601 text through GLib date-times. Formatting
 * splits the instant into whole Unix seconds and a microsecond fraction. Parsing reads GLib's Unix
 * seconds and microseconds back. Precision below a microsecond is floored away on output and never
 * present on input.
 */
#include "detail/DateTimes.hpp"

#include <glib.h>

#include <memory>

namespace Quorvale::Json::detail {

namespace {

struct DateTimeUnref {
    void operator()(GDateTime* time) const noexcept { g_date_time_unref(time); }
};
using DateTimeHolder = std::unique_ptr<GDateTime, DateTimeUnref>;

constexpr int64_t microseconds_per_second = 1000000;

} // namespace

std::string format_iso8601(TimePoint time)
{
    const int64_t microseconds =
        std::chrono::floor<std::chrono::microseconds>(time.time_since_epoch()).count();
    // Floor division, so that instants before 1970 keep a positive fraction.
    int64_t seconds = microseconds / microseconds_per_second;
    // Example: -1.5 s is -1500000 µs. Division gives -1 with remainder -500000, which the
    // adjustment turns into -2 s plus 500000 µs.
    int64_t fraction = microseconds % microseconds_per_second;
    if (fraction < 0) {
        --seconds;
        fraction += microseconds_per_second;
    }
    DateTimeHolder whole(g_date_time_new_from_unix_utc(seconds));
    // g_date_time_add takes a GTimeSpan, which counts microseconds, so the fraction is added as it
    // stands.
    DateTimeHolder exact(g_date_time_add(whole.get(), fraction));
    std::unique_ptr<char, decltype(&g_free)> text(g_date_time_format_iso8601(exact.get()), &g_free);
    // The text is copied into the returned string before the holder frees GLib's buffer.
    return text.get();
}

std::optional<TimePoint> parse_iso8601(const char* text)
{
    // With no default zone, GLib refuses text that does not name its zone, so such text yields
    // nothing.
    DateTimeHolder parsed(g_date_time_new_from_iso8601(text, nullptr));
    if (!parsed)
        return std::nullopt;
    // GLib's years reach 9999; a time point counts nanoseconds in 64 bits, about 292
    // years either side of 1970.
    constexpr int64_t limit = std::chrono::floor<std::chrono::seconds>(TimePoint::duration::max()).count() - 1;
    const int64_t seconds = g_date_time_to_unix(parsed.get());
    // The bound is symmetric and one second inside the maximum, which keeps the added microseconds
    // from overflowing.
    if (seconds > limit || seconds < -limit)
        return std::nullopt;
    return TimePoint(std::chrono::seconds(seconds) + std::chrono::microseconds(g_date_time_get_microsecond(parsed.get())));
}

} // namespace Quorvale::Json::detail
