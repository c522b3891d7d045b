/*
 * Installs a GLib log handler for one domain on construction and removes it on destruction.
 * Critical and warning messages raised while the object lives are appended to lines instead of
 * going to the default handler. Copying is deleted because the handler holds this object's
 * address.
 */
#pragma once
// Collects the GLib log lines (criticals and warnings) of one log domain while it lives.

#include <glib.h>

#include <Quorvale/Log.hpp>

#include <string>
#include <vector>

namespace QuorvaleTests {

class LogCapture {
public:
    explicit LogCapture(const char* domain = Quorvale::log_domain) : domain_(domain)
    {
        handler_ = g_log_set_handler(domain_,
                                     static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
                                     &LogCapture::collect, this);
    }
    ~LogCapture() { g_log_remove_handler(domain_, handler_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    static void collect(const gchar*, GLogLevelFlags, const gchar* message, gpointer self)
    {
        static_cast<LogCapture*>(self)->lines.emplace_back(message);
    }

    const char* domain_;
    guint handler_;
};

} // namespace QuorvaleTests
