// What the command line asks of one run of the game. Parsed once in main and
// handed to whichever face of the program runs (window, headless, automation,
// autoplay, the simulation command).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct LaunchOptions {
    bool showHelp = false;
    bool showVersion = false;
    bool headless = false;
    bool automation = false;
    bool fullscreen = false;
    std::optional<int> autoplayTournaments;   // --autoplay N (--demo: 1)
    bool demoSummary = false;                 // --demo: a summary for people instead of JSON lines
    std::optional<uint64_t> seed;             // --seed N
    int fps = 60;                             // virtual clock frame rate
    int64_t maxFrames = 0;                    // --frames N: quit after N frames (0: run on)
    int windowWidth = 540;
    int windowHeight = 960;
    std::string dataDir;                      // empty: the platform's user data folder
    std::string assetsDir;                    // empty: VANTARO_ASSETS or the built-in path
    std::vector<std::string> simArgs;         // `vantaro sim ...`: everything after "sim"
    bool sim = false;
};

struct ParseResult {
    LaunchOptions options;
    std::string error; // empty when the command line was understood
};

[[nodiscard]] ParseResult ParseLaunchOptions(const std::vector<std::string>& args);
[[nodiscard]] std::string LaunchHelpText();

} // namespace App
