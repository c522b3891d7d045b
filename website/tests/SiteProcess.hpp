#pragma once
// The built velt-website program, run as a child process, with its standard output and
// standard error kept in files so that tests read exactly what it printed. Sites are
// reached on 127.0.0.1.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VeltWebsiteTests {

class SiteProcess {
public:
    // Starts the program with `arguments` after its name, without waiting for it.
    explicit SiteProcess(const std::vector<std::string>& arguments);
    // Ends the process if it still runs.
    ~SiteProcess();
    SiteProcess(const SiteProcess&) = delete;
    SiteProcess& operator=(const SiteProcess&) = delete;

    // A site started on a free port that accepts connections; fails the test otherwise.
    static std::unique_ptr<SiteProcess> serving();

    // Whether `port` accepted a connection before `limit` ran out or the process ended.
    bool serves_on(uint16_t port, std::chrono::milliseconds limit = std::chrono::seconds(30));

    uint16_t port() const { return port_; }
    std::string url(const std::string& target) const;

    // Whether standard error held `text` before `limit` ran out or the process ended.
    bool printed_on_error(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(30));

    // The exit status once the process has ended by itself; nothing when it still runs
    // after `limit` or was ended by a signal.
    std::optional<int> wait_for_exit(std::chrono::milliseconds limit = std::chrono::seconds(30));

    // Everything printed so far.
    std::string standard_output() const;
    std::string standard_error() const;

    // The process's resident memory, in bytes.
    size_t resident_bytes() const;

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    std::optional<int> status_;
    uint16_t port_ = 0;
    std::string output_path_;
    std::string error_path_;
};

// A port of 127.0.0.1 that was free a moment ago.
uint16_t free_port();

// Whether nothing listens on `port` of any address right now.
bool port_is_free(uint16_t port);

} // namespace VeltWebsiteTests
