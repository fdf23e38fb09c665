// Starts the engine with the game's scenes and runs it to the end.
#include "shell/GameMain.h"

#include "common/FlagArt.h"
#include "common/LegacyUtils.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Random.h"
#include "engine/net/Http.h"
#include "engine/platform/SdlAudioDevice.h"
#include "engine/render/DisplayHost.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiDisplayBridge.h"
#include "engine/ui/UiSystem.h"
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

    // HTTP completions arrive on the main thread, once per frame.
    engine.AddHook(engine::FramePhase::Input, [] { engine::Http::Poll(); });
    // The UI module goes in before the display, so the UI is laid out before it is drawn.
    engine::UiSystem ui(engine);
    engine::WindowConfig window;
    window.size = {options.windowWidth, options.windowHeight};
    window.fullscreen = options.fullscreen;
    engine::DisplayHost display(engine, window, options.headless);
    engine::UiDisplayBridge uiBridge(ui, display.GetDisplay(), display.GetWindow());
    FlagArt::Install();
    Legacy::LegacyUtils::SetMainCameraAspectSource(&engine::Screen::Aspect);
    if (!display.IsHeadless())
        if (auto device = engine::platform::OpenSdlAudioDevice())
            engine::AudioDevice::Use(std::move(device));

    Debug::Log("[RunGame] Start");
    const int status = engine.Run(options.maxFrames);
    engine::AudioDevice::Use(nullptr); // close the mixer while SDL is still up
    return status;
}

int RunSimulationCommand(const LaunchOptions& options)
{
    (void)options;
    std::fputs("sim: not available in this build\n", stderr);
    return 2;
}

} // namespace App
