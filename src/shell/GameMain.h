// The entry points behind main(): the game itself and the simulation command.
#pragma once

#include "shell/LaunchOptions.h"

namespace App {

// Runs the game (window or headless) until it quits; returns the exit status.
int RunGame(const LaunchOptions& options);

// `vantaro sim ...`; returns the exit status.
int RunSimulationCommand(const LaunchOptions& options);

} // namespace App
