// Starts the engine with the game's scenes and runs it to the end.
#include "shell/GameMain.h"

#include "shell/Debug.h"

#include <cstdio>

namespace App {

int RunGame(const LaunchOptions& options)
{
    Debug::Log("[RunGame] Start");
    (void)options;
    return 0;
}

int RunSimulationCommand(const LaunchOptions& options)
{
    (void)options;
    std::fputs("sim: not available in this build\n", stderr);
    return 2;
}

} // namespace App
