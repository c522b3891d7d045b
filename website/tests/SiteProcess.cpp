/*
 * Runs the site program as a child process for the tests and watches it from outside. The
 * constructor spawns it with posix_spawn, with standard input from /dev/null and its output sent
 * to two temporary files. serving() passes a free loopback port as the only argument and polls
 * with serves_on until that port accepts connections, which also sets the port url() uses.
 * wait_for_exit reaps the child without blocking and keeps its exit code, and the destructor sends
 * SIGTERM to a child not yet reaped, waits for it and deletes both files.
 */
#include "SiteProcess.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

extern char** environ;

namespace VeltWebsiteTests {

namespace {

std::string temporary_file(const char* role)
{
    const char* folder = std::getenv("TMPDIR");
    std::string path = std::string(folder && *folder ? folder : "/tmp") + "/velt-website-" + role + "-XXXXXX";
    // mkstemp creates the file and rewrites the XXXXXX in place. The descriptor is closed at once
    // because the child later opens the path with O_WRONLY | O_TRUNC and no O_CREAT, which needs
    // the file to exist.
    int descriptor = mkstemp(path.data());
    EXPECT_GE(descriptor, 0) << "cannot create " << path;
    if (descriptor >= 0)
        close(descriptor);
    return path;
}

std::string read_file(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Binds a TCP socket to `address`:`port` (port 0 chooses one); the bound port, or 0.
uint16_t try_bind(in_addr_t address, uint16_t port)
{
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(address);
    where.sin_port = htons(port);
    socklen_t size = sizeof where;
    uint16_t bound = 0;
    // Port 0 lets the kernel choose, and getsockname reads the chosen port back; any failure
    // leaves 0, and closing the socket frees the port again.
    if (::bind(socket, reinterpret_cast<sockaddr*>(&where), size) == 0 &&
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&where), &size) == 0)
        bound = ntohs(where.sin_port);
    ::close(socket);
    return bound;
}

bool connects(uint16_t port)
{
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    where.sin_port = htons(port);
    // A successful connect on loopback means something is listening on the port.
    bool connected = ::connect(socket, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0;
    ::close(socket);
    return connected;
}

} // namespace

uint16_t free_port() { return try_bind(INADDR_LOOPBACK, 0); }

// Binds on INADDR_ANY while free_port binds on loopback; the port counts as free only if it binds
// and comes back unchanged.
bool port_is_free(uint16_t port) { return try_bind(INADDR_ANY, port) == port; }

SiteProcess::SiteProcess(const std::vector<std::string>& arguments)
    : output_path_(temporary_file("stdout")), error_path_(temporary_file("stderr"))
{
    std::vector<std::string> words = {VELT_WEBSITE_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // argv points into the strings of words, which stay alive until after posix_spawn returns.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_path_.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, error_path_.c_str(), O_WRONLY | O_TRUNC, 0);
    int failure = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(failure, 0) << "cannot start " << argv[0];
    // pid_ -1 makes the destructor, wait_for_exit and the other pid checks skip a child that never
    // started.
    if (failure != 0)
        pid_ = -1;
}

SiteProcess::~SiteProcess()
{
    // A child already reaped by wait_for_exit is not signalled again; the blocking waitpid here
    // keeps it from being left a zombie.
    if (pid_ > 0 && !reaped_) {
        // The site has no handler for SIGTERM; it ends the way Ctrl+C ends it.
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    std::remove(output_path_.c_str());
    std::remove(error_path_.c_str());
}

std::unique_ptr<SiteProcess> SiteProcess::serving()
{
    // Another program may take the free port before the site binds it: try again then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        uint16_t port = free_port();
        // The chosen port is the program's only argument.
        auto site = std::make_unique<SiteProcess>(std::vector<std::string>{std::to_string(port)});
        if (site->serves_on(port))
            return site;
        ADD_FAILURE() << "the site did not serve on port " << port << "; standard error:\n" << site->standard_error();
    }
    return nullptr;
}

bool SiteProcess::serves_on(uint16_t port, std::chrono::milliseconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (connects(port)) {
            port_ = port;
            return true;
        }
        // Gives up early once the child has exited; reaped_ also covers a child ended by a signal,
        // for which wait_for_exit stores no exit code.
        if (wait_for_exit(std::chrono::milliseconds(0)) || reaped_)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool SiteProcess::printed_on_error(const std::string& text, std::chrono::milliseconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        // Rereads the whole standard-error file on every 20 ms poll.
        if (standard_error().find(text) != std::string::npos)
            return true;
        if (wait_for_exit(std::chrono::milliseconds(0)) || reaped_)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string SiteProcess::url(const std::string& target) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + target;
}

std::optional<int> SiteProcess::wait_for_exit(std::chrono::milliseconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (pid_ > 0 && !reaped_) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            reaped_ = true;
            // Only a normal exit stores a code; a child ended by a signal is reaped without one.
            if (WIFEXITED(status))
                status_ = WEXITSTATUS(status);
            break;
        }
        // With a zero limit this checks once and returns.
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status_;
}

std::string SiteProcess::standard_output() const { return read_file(output_path_); }

std::string SiteProcess::standard_error() const { return read_file(error_path_); }

size_t SiteProcess::resident_bytes() const
{
    std::ifstream statm("/proc/" + std::to_string(pid_) + "/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    // The second field of statm counts resident pages, e.g. 2500 pages × 4096 bytes = 10,240,000;
    // an unreadable file leaves both fields at 0.
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

} // namespace VeltWebsiteTests
