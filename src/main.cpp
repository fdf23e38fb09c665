// vantaro: the game, its headless faces and the simulation command.
#include "engine/platform/PlatformStartup.h"
#include "shell/GameMain.h"
#include "shell/LaunchOptions.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

// Settles the command line before starting anything heavier: a parse error wins over help, and
// help wins over version.
int main(int argc, char** argv)
{
    engine::platform::Start();
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseLaunchOptions(args);
    // Exit code 2 marks a bad command line, apart from the 1 of a fatal start-up failure.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "vantaro: %s\n", parsed.error.c_str());
        return 2;
    }
    const App::LaunchOptions& options = parsed.options;
    if (options.showHelp) {
        std::fputs(App::LaunchHelpText().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("Vantaro 2020 %s\n", VANTARO_VERSION);
        return 0;
    }
    // Only fatal start-up failures throw; they end here.
    try {
        // The chosen command's return value becomes the exit code of the process.
        return options.sim ? App::RunSimulationCommand(options) : App::RunGame(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vantaro: fatal: %s\n", e.what());
        return 1;
    }
}
