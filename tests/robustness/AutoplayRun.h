// The built game run as a child process in autoplay mode on a data folder,
// for the fault tests: it can be killed at a chosen moment, limited in the
// size of the files it may write, or run as a user who may not write the
// folder. Standard output (one line per finished tournament) and the log
// are read through pipes (a file size limit does not touch them) and kept.
#pragma once

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace robustness {

struct AutoplayOptions {
    int tournaments = 1;
    std::optional<long> maxFileBytes;   // RLIMIT_FSIZE, with SIGXFSZ ignored: a full disk
    bool asOtherUser = false;           // when run as root: drop to an unprivileged user
    std::optional<int> seed;            // --seed: the same choices of mode and tournament each run
    std::filesystem::path assets;       // --assets when set: another resource folder
    bool demo = false;                  // --demo: one tournament, a summary for people

    static AutoplayOptions Playing(int tournaments)
    {
        AutoplayOptions options;
        options.tournaments = tournaments;
        return options;
    }
    AutoplayOptions& FileLimit(long bytes)
    {
        maxFileBytes = bytes;
        return *this;
    }
    AutoplayOptions& Seed(int value)
    {
        seed = value;
        return *this;
    }
    AutoplayOptions& Assets(std::filesystem::path folder)
    {
        assets = std::move(folder);
        return *this;
    }
    AutoplayOptions& Demo()
    {
        demo = true;
        return *this;
    }
    AutoplayOptions& AsOtherUser()
    {
        asOtherUser = true;
        return *this;
    }
};

class AutoplayRun {
public:
    AutoplayRun(const std::filesystem::path& dataDir, AutoplayOptions options);
    ~AutoplayRun();
    AutoplayRun(const AutoplayRun&) = delete;
    AutoplayRun& operator=(const AutoplayRun&) = delete;

    [[nodiscard]] bool Started() const noexcept { return _pid > 0; }
    // SIGKILL, then reaps the process.
    void Kill();
    // The exit status, or nullopt when it had not ended by the timeout (it is then killed).
    std::optional<int> Wait(std::chrono::seconds timeout);

    [[nodiscard]] std::string Output() const;
    [[nodiscard]] std::string Log() const;
    // The finished-tournament lines of standard output.
    [[nodiscard]] std::vector<std::string> Lines() const;

    // The game next to the test programs.
    [[nodiscard]] static std::filesystem::path Binary();
    // The unprivileged user asOtherUser runs as (nobody).
    static constexpr unsigned OTHER_UID = 65534;

private:
    void Drain(int outFd, int logFd);

    int _pid = -1;
    mutable std::mutex _mutex;
    std::string _output;
    std::string _log;
    std::thread _reader;
};

} // namespace robustness
