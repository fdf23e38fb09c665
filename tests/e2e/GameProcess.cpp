/*
 * Runs the real game as a child process and talks to it over two pipes: one command line goes to
 * its standard input, and one line of JSON comes back on its standard output. Its standard error
 * goes to a log file in the data folder, which Log reads back. Commands and answers are paired
 * only by their order, so each Send waits for its answer before the next may go out. _pid is
 * positive while the child has not been reaped and -1 afterwards, and the other methods go by
 * that.
 */
#include "e2e/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

std::filesystem::path GameProcess::Binary()
{
    return std::filesystem::path(VANTARO_TEST_BINARY_DIR) / "vantaro";
}

GameProcess::GameProcess(const std::filesystem::path& dataDir, std::vector<std::string> extraArgs, Environment extraEnv,
                         bool headless)
    : _logFile(dataDir / ("game-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()) + ".log"))
{
    int toChild[2];
    int fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
        return;
    std::vector<std::string> args = {Binary().string(), "--automation", "--data-dir", dataDir.string()};
    // Goes in behind the program's own path, which has to stay first because execve below takes it
    // from argv[0].
    if (headless)
        args.insert(args.begin() + 1, "--headless");
    for (auto& a : extraArgs)
        args.push_back(std::move(a));
    const std::string logPath = _logFile.string();
    // Everything the child needs is built before the fork.
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& extra : extraEnv)
            replaced = replaced || extra.first == name;
        if (!replaced)
            envStrings.push_back(entry);
    }
    // The game follows the system's language on a first start: English
    // unless a test asks for another.
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        bool given = false;
        for (const auto& extra : extraEnv)
            given = given || extra.first == name;
        if (!given)
            extraEnv.emplace_back(name, std::string(name) == "LANG" ? "C.UTF-8" : "");
    }
    for (const auto& [name, value] : extraEnv)
        envStrings.push_back(name + "=" + value);
    // These pointers lead into the strings of args, which must not be changed or moved until the
    // child has called execve.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    _pid = ::fork();
    if (_pid == 0) {
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0)
            ::dup2(log, 2);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    // The parent keeps one end of each pipe. Its copy of the child's output end is closed above,
    // as holding it open would keep read from ever reporting the end of the output.
    _in = toChild[1];
    _out = fromChild[0];
}

GameProcess::~GameProcess()
{
    if (_pid > 0)
        Kill();
    if (_in >= 0)
        ::close(_in);
    if (_out >= 0)
        ::close(_out);
}

// Callers check that _pid is positive first: kill with -1 would signal every process it may reach.
// Waiting for the child reaps it and ensures it has ended on return.
void GameProcess::Kill()
{
    ::kill(_pid, SIGKILL);
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _pid = -1;
}

std::optional<std::string> GameProcess::ReadLine(std::chrono::milliseconds timeout)
{
    // One deadline for the whole line, however many pieces it arrives in.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (size_t nl = _buffer.find('\n'); nl != std::string::npos) {
            std::string line = _buffer.substr(0, nl);
            _buffer.erase(0, nl + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || _out < 0)
            return std::nullopt;
        pollfd p{_out, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, and the check above decides whether
        // time is left.
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char chunk[65536];
        const ssize_t n = ::read(_out, chunk, sizeof chunk);
        if (n <= 0)
            return std::nullopt;
        // May hold part of a line or more than one; what follows the first newline stays in
        // _buffer for the next call.
        _buffer.append(chunk, static_cast<size_t>(n));
    }
}

nlohmann::json GameProcess::Send(const std::string& command, std::chrono::seconds timeout)
{
    if (_pid <= 0)
        return nullptr;
    const std::string line = command + "\n";
    if (::write(_in, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        return nullptr;
    auto answer = ReadLine(timeout);
    // A late answer would be taken for the answer to the next command, so a game that misses its
    // time is ended.
    if (!answer) {
        Kill();
        return nullptr;
    }
    // Text that is not JSON gives a discarded value instead of an exception; it is not an object,
    // so Player::Do rejects it.
    return nlohmann::json::parse(*answer, nullptr, false);
}

// Closes the game's input and polls for its exit. Returns its exit code, or -1 if a signal ended
// it, it had to be killed at the deadline, or it was already gone.
int GameProcess::CloseAndWait(std::chrono::seconds timeout)
{
    if (_in >= 0) {
        ::close(_in);
        _in = -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (_pid > 0 && std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(_pid, &status, WNOHANG) == _pid) {
            _pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (_pid > 0)
        Kill();
    return -1;
}

std::string GameProcess::Log() const
{
    std::ifstream in(_logFile);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TempDir::TempDir()
{
    // mkdtemp writes the final name over the X's, so it needs a string of its own that it can
    // change.
    std::string pattern = (std::filesystem::temp_directory_path() / "vantaro-e2e-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data()))
        _path = made;
}

TempDir::~TempDir()
{
    // With an error code remove_all reports a failed deletion without throwing, which a destructor
    // must not do.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

} // namespace e2e
