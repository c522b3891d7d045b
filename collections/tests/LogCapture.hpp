#pragma once
// Collects the GLib log lines of the library's domain while it lives.

#include <glib.h>

#include <Quorvale/Log.hpp>

#include <string>
#include <vector>

namespace QuorvaleTests {

class LogCapture {
public:
    LogCapture()
    {
        handler_ = g_log_set_handler(Quorvale::log_domain,
                                     static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
                                     &LogCapture::collect, this);
    }
    ~LogCapture() { g_log_remove_handler(Quorvale::log_domain, handler_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    static void collect(const gchar*, GLogLevelFlags, const gchar* message, gpointer self)
    {
        static_cast<LogCapture*>(self)->lines.emplace_back(message);
    }

    guint handler_;
};

} // namespace QuorvaleTests
