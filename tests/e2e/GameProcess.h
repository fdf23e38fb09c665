// The built game run as a child process with --headless --automation: the
// end-to-end tests write command lines to it and read one JSON answer per
// command, each under a watchdog, so a hung game fails the test instead of
// hanging the suite. Logs go to a file in the data folder.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

class GameProcess {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    // Starts the game on `dataDir` (kept: a second process may reuse it),
    // with `extraEnv` set on top of the test's own environment; `headless`
    // false opens a real window (the screenshot tests).
    explicit GameProcess(const std::filesystem::path& dataDir, std::vector<std::string> extraArgs = {},
                         Environment extraEnv = {}, bool headless = true);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Sends one command and returns its answer; null JSON when no answer
    // came within `timeout` (the game is then killed).
    nlohmann::json Send(const std::string& command, std::chrono::seconds timeout = std::chrono::seconds(60));
    // Closes standard input and waits for the exit status (-1 on a timeout).
    int CloseAndWait(std::chrono::seconds timeout = std::chrono::seconds(20));
    // Every line the game logged so far.
    [[nodiscard]] std::string Log() const;

    // The child's process id (-1 when it did not start).
    [[nodiscard]] int Pid() const noexcept { return _pid; }

    // The built game next to the test programs.
    [[nodiscard]] static std::filesystem::path Binary();

private:
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    void Kill();

    int _pid = -1;
    int _in = -1;
    int _out = -1;
    std::string _buffer;
    std::filesystem::path _logFile;
};

// A fresh folder in the temp directory, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace e2e
