// Starts the engine with the game's scenes and runs it to the end.
#include "shell/GameMain.h"

#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/time/Clock.h"
#include "persistence/StoreStartup.h"
#include "shell/Debug.h"

#include <cstdio>
#include <memory>

namespace App {

int RunGame(const LaunchOptions& options)
{
    if (options.seed)
        engine::Random::Seed(*options.seed);
    if (!options.assetsDir.empty())
        engine::Resources::SetRoot(options.assetsDir);
    StoreStartup::Open(options.dataDir);

    std::unique_ptr<engine::Clock> clock;
    if (options.headless)
        clock = std::make_unique<engine::VirtualClock>(1.0 / options.fps);
    else
        clock = std::make_unique<engine::RealClock>();
    engine::Engine engine(std::move(clock));

    Debug::Log("[RunGame] Start");
    return engine.Run(options.maxFrames);
}

int RunSimulationCommand(const LaunchOptions& options)
{
    (void)options;
    std::fputs("sim: not available in this build\n", stderr);
    return 2;
}

} // namespace App
