// Starts the engine with the game's scenes and runs it to the end.
#include "shell/GameMain.h"

#include "base/Debug.h"
#include "common/FlagArt.h"
#include "common/LegacyUtils.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Random.h"
#include "engine/display/ApplicationEventBridge.h"
#include "engine/display/InputStateBridge.h"
#include "engine/display/UiDisplayBridge.h"
#include "engine/net/Http.h"
#include "engine/platform/DisplayHost.h"
#include "engine/platform/GlDriverPreload.h"
#include "engine/platform/SdlAudioDevice.h"
#include "engine/platform/SdlLocale.h"
#include "engine/platform/SdlUrlOpener.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiSystem.h"
#include "persistence/StoreStartup.h"
#include "shell/GameScenes.h"
#include "shell/SimulationCommand.h"
#include "shell/automation/AutoPlayer.h"
#include "shell/automation/AutomationSession.h"
#include "shell/automation/CommandReader.h"
#include "shell/automation/GameAutomation.h"

#include <cstdio>
#include <iostream>
#include <memory>

namespace App {
namespace {

// Automation answers and autoplay results: one line each on standard output.
void WriteOutputLine(const std::string& line)
{
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// What one run of the game is made of, built in this order and torn down in
// reverse. It lives on the heap: where the platform owns the frame loop,
// Engine::Run hands the frames over and never returns, and the stack it was
// called from is given up.
struct GameRun {
    GameRun(const LaunchOptions& options, const std::filesystem::path& dataFolder)
        : engine(options.headless ? std::unique_ptr<engine::Clock>(std::make_unique<engine::VirtualClock>(1.0 / options.fps))
                                  : std::make_unique<engine::RealClock>())
        , ui(engine)
        , display(engine, WindowFor(options, dataFolder), options.headless)
        , uiBridge(ui, display.GetDisplay(), display.GetWindow())
        , appEvents(display.GetDisplay())
        , inputState(display.GetDisplay())
    {
    }

    static engine::WindowConfig WindowFor(const LaunchOptions& options, const std::filesystem::path& dataFolder)
    {
        engine::WindowConfig window;
        window.size = {options.windowWidth, options.windowHeight};
        window.fullscreen = options.fullscreen;
        if (!dataFolder.empty())
            window.programCacheFolder = (dataFolder / "gl-programs").string();
        return window;
    }

    engine::Engine engine;
    // HTTP completions arrive on the main thread, once per frame.
    int httpPolling = engine.AddHook(engine::FramePhase::Input, [] { engine::Http::Poll(); });
    // Writes another process's lock held back go in as soon as it is gone.
    int prefRetry = engine.AddHook(engine::FramePhase::EndOfFrame, [] { engine::PlayerPrefs::RetryPendingWrites(); });
    // The UI module goes in before the display, so the UI is laid out before it is drawn.
    engine::UiSystem ui;
    engine::DisplayHost display;
    engine::UiDisplayBridge uiBridge;
    // Focus gains fetch the remote settings again; returns from the
    // background reschedule the reminders.
    engine::ApplicationEventBridge appEvents;
    // Keys and controllers become the Input state the game reads.
    engine::InputStateBridge inputState;
    int openAudio = 0;
    GameAutomation game;
    std::unique_ptr<AutomationSession> session;
    std::unique_ptr<AutoPlayer> autoplay;
};

} // namespace

int RunGame(const LaunchOptions& options)
{
    // In a window, the GL driver loads meanwhile on a thread of its own.
    if (!options.headless)
        engine::BeginGlDriverPreload();
    if (options.seed)
        engine::Random::Seed(*options.seed);
    if (!options.assetsDir.empty())
        engine::Resources::SetRoot(options.assetsDir);
    const std::filesystem::path dataFolder = StoreStartup::Open(options.dataDir);

    auto run = std::make_unique<GameRun>(options, dataFolder);
    engine::Engine& engine = run->engine;
    engine::DisplayHost& display = run->display;
    if (display.IsHeadless()) {
        // Nothing is shown: lay the UI out for input and automation, but draw nothing.
        display.GetDisplay().SetDrawing(false);
        run->ui.SetPainting(false);
    } else {
        // Only a run someone sees opens a browser; headless runs log the address.
        engine::Application::SetUrlOpener(&engine::platform::OpenUrlWithSdl);
    }
    // The first start speaks the system's language.
    engine::Application::SetLocaleSource(&engine::platform::PreferredLocalesFromSdl);
    FlagArt::Install();
    Legacy::LegacyUtils::SetMainCameraAspectSource(&engine::Screen::Aspect);
    // The sound output opens once the first frame is up (a desktop sound server
    // can take a while to answer) and before the stadium, whose sounds need it.
    if (!display.IsHeadless())
        run->openAudio = engine.AddHook(engine::FramePhase::EndOfFrame, [&engine, &openAudio = run->openAudio] {
            engine.RemoveHook(openAudio);
            if (auto device = engine::platform::OpenSdlAudioDevice())
                engine::AudioDevice::Use(std::move(device));
        });

    GameScenes::Register();
    engine::SceneManager::LoadSceneNow(GameScenes::PRELOAD);

    // Everything else the game says goes to the log (standard error).
    if (options.automation)
        run->session = std::make_unique<AutomationSession>(engine, run->game, CommandReader::StartThread(std::cin),
                                                           &WriteOutputLine, display.IsHeadless());
    if (options.autoplayTournaments)
        run->autoplay = std::make_unique<AutoPlayer>(engine, run->game, *options.autoplayTournaments, &WriteOutputLine,
                                                     options.demoSummary ? AutoPlayer::Output::Summary
                                                                         : AutoPlayer::Output::JsonLines);

    Debug::Log("[RunGame] Start");
    const int status = engine.Run(options.maxFrames);
    if (run->session)
        run->session->Finish();
    engine.GetWorld().Clear();
    engine::Application::SetUrlOpener(nullptr);
    engine::Application::SetLocaleSource(nullptr);
    engine::AudioDevice::Use(nullptr); // close the mixer while SDL is still up
    return status;
}

int RunSimulationCommand(const LaunchOptions& options)
{
    if (!options.assetsDir.empty())
        engine::Resources::SetRoot(options.assetsDir);
    return Single::SimulationCommand::Run(options.simArgs, std::cout, std::cerr);
}

} // namespace App
