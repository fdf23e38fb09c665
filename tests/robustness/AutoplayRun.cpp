/*
 * Starts the game with fork and execv, its standard output and error going into two pipes that a
 * reader thread empties into strings under a mutex. The process id doubles as the state: it is
 * positive only while there is a child to reap, and both Kill and Wait reset it to -1. Output, Log
 * and Lines can be called while the game runs, but hold everything it wrote only after Wait has
 * returned an exit status.
 */
#include "robustness/AutoplayRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

namespace robustness {

std::filesystem::path AutoplayRun::Binary()
{
    return std::filesystem::path(VANTARO_TEST_BINARY_DIR) / "vantaro";
}

AutoplayRun::AutoplayRun(const std::filesystem::path& dataDir, AutoplayOptions options)
{
    std::vector<std::string> args = {Binary().string(), "--data-dir", dataDir.string()};
    if (options.demo) {
        args.push_back("--demo");
    } else {
        for (const char* a : {"--headless", "--autoplay"})
            args.push_back(a);
        args.push_back(std::to_string(options.tournaments));
    }
    if (options.seed) {
        args.push_back("--seed");
        args.push_back(std::to_string(*options.seed));
    }
    if (!options.assets.empty()) {
        args.push_back("--assets");
        args.push_back(options.assets.string());
    }
    // These pointers lead into the strings of args, which must not change from here on. The array
    // is built before the fork because the child may not allocate.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    int log[2];
    // Close-on-exec keeps these ends out of other children started meanwhile; a write end held
    // there would delay the end of file Drain waits for. The dup2 copies below do not inherit the
    // flag.
    if (::pipe2(out, O_CLOEXEC) != 0)
        return;
    if (::pipe2(log, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return;
    }

    _pid = ::fork();
    if (_pid == 0) {
        // The child: only async-signal-safe calls from here on.
        const int none = ::open("/dev/null", O_RDONLY);
        if (none < 0)
            ::_exit(126);
        ::dup2(none, 0);
        ::dup2(out[1], 1);
        ::dup2(log[1], 2);
        if (options.maxFileBytes) {
            // A write past the limit then fails with EFBIG, as on a full disk.
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit {static_cast<rlim_t>(*options.maxFileBytes), static_cast<rlim_t>(*options.maxFileBytes)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        // The group goes first: once the user is no longer root, setgid would be refused.
        if (options.asOtherUser && ::geteuid() == 0) {
            if (::setgid(OTHER_UID) != 0 || ::setuid(OTHER_UID) != 0)
                ::_exit(125);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(log[1]);
    if (_pid < 0) {
        ::close(out[0]);
        ::close(log[0]);
        return;
    }
    _reader = std::thread([this, outFd = out[0], logFd = log[0]] { Drain(outFd, logFd); });
}

AutoplayRun::~AutoplayRun()
{
    // The kill comes before the join, as Drain returns only when the pipes' write ends are closed.
    Kill();
    if (_reader.joinable())
        _reader.join();
}

void AutoplayRun::Drain(int outFd, int logFd)
{
    pollfd fds[2] = {{outFd, POLLIN, 0}, {logFd, POLLIN, 0}};
    int open = 2;
    char chunk[65536];
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0)
            break;
        for (int i = 0; i < 2; ++i) {
            // A hangup also sets revents, and the read then returns 0, which closes that pipe.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            const ssize_t n = ::read(fds[i].fd, chunk, sizeof chunk);
            if (n <= 0) {
                ::close(fds[i].fd);
                // poll skips negative descriptors, so the other pipe can go on alone.
                fds[i].fd = -1;
                --open;
                continue;
            }
            std::lock_guard lock(_mutex);
            (i == 0 ? _output : _log).append(chunk, static_cast<size_t>(n));
        }
    }
}

void AutoplayRun::Kill()
{
    if (_pid <= 0)
        return;
    ::kill(_pid, SIGKILL);
    int status = 0;
    ::waitpid(_pid, &status, 0);
    // The id may be reused once reaped, so a later Kill must not signal it.
    _pid = -1;
}

std::optional<int> AutoplayRun::Wait(std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (_pid > 0) {
        int status = 0;
        if (::waitpid(_pid, &status, WNOHANG) == _pid) {
            _pid = -1;
            if (_reader.joinable())
                _reader.join(); // the pipes close with the process
            if (WIFEXITED(status))
                return WEXITSTATUS(status);
            // Shell convention for a death by signal: SIGKILL, 9, gives 137.
            return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        }
        if (std::chrono::steady_clock::now() > deadline) {
            Kill();
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Reached when the game never started or was already reaped, as in a second Wait.
    return std::nullopt;
}

std::string AutoplayRun::Output() const
{
    std::lock_guard lock(_mutex);
    return _output;
}

std::string AutoplayRun::Log() const
{
    std::lock_guard lock(_mutex);
    return _log;
}

std::vector<std::string> AutoplayRun::Lines() const
{
    std::vector<std::string> lines;
    // Works on a copy, so the lock is not held while splitting.
    std::istringstream in(Output());
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() == '{')
            lines.push_back(line);
    return lines;
}

} // namespace robustness
