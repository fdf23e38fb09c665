// Online test set-up.
#include "OnlineFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "online/FieldJson.h"
#include "persistence/AppSettings.h"
#include "persistence/RemoteSettings.h"
#include "support/LoopbackHttpServer.h"

#include <chrono>
#include <thread>

namespace online_test {

namespace {

// Builds, drives and shuts down the game that the online tests share. StartGame must come before
// Run, which starts a task on the CommManager and steps frames until the flag set here, after the
// awaited task, turns true. HTTP answers are picked up by a hook within those frames, so a request
// gets no further while no frames run.
engine::Task RunAndFlag(engine::Task task, std::shared_ptr<bool> done)
{
    co_await std::move(task);
    *done = true;
}

} // namespace

void OnlineFixture::TearDown()
{
    // The game goes first, so that no running game loses its data folder.
    StopGame();
    std::error_code ignored;
    for (const auto& dir : _madeDirs)
        std::filesystem::remove_all(dir, ignored);
}

void OnlineFixture::StartGame(const std::filesystem::path& dataDir)
{
    StopGame();
    _dataDir = dataDir;
    if (_dataDir.empty()) {
        // mkdtemp replaces the six X in place, so it needs a writable string of its own.
        std::string pattern = (std::filesystem::temp_directory_path() / "vantaro-online-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data()))
            _dataDir = made;
        // Only folders made here are noted for deletion; one passed in by the caller is left on
        // disk.
        _madeDirs.push_back(_dataDir);
    }
    _game = std::make_unique<testing_support::HeadlessGame>(20201, 1.0 / 60.0, _dataDir);
    _pollHook = _game->GetEngine().AddHook(engine::FramePhase::Input, [] { engine::Http::Poll(); });
    // The connectivity check never leaves this machine in a test.
    App::RemoteSettings::CheckingNetUrl().SetValue(_checkingNetUrl.empty()
                              ? "http://127.0.0.1:" + std::to_string(testing_support::UnusedLoopbackPort()) + "/"
                              : _checkingNetUrl);
    _comm = engine::GameObject::Create("CommManager")->AddComponent<App::CommManager>();
}

void OnlineFixture::StopGame()
{
    // The object belongs to the game, so the pointer is cleared before it would dangle.
    _comm = nullptr;
    _game.reset();
}

bool OnlineFixture::RunUntilReal(const std::function<bool()>& done, double realSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    // The condition is tested before the deadline, so a result that is already there counts and
    // costs no frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        _game->RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool OnlineFixture::Run(engine::Task task, double realSeconds)
{
    // Shared, because after a time-out the coroutine can still be alive and set the flag when this
    // call has long returned.
    auto done = std::make_shared<bool>(false);
    _comm->StartCoroutine(RunAndFlag(std::move(task), done));
    return RunUntilReal([done] { return *done; }, realSeconds);
}

} // namespace online_test

namespace online_test {

void OnlineFixture::UseBackend(const std::string& url, const std::string& appId, const std::string& restKey)
{
    // Starts from the current settings so that the fields not named here keep their values.
    App::AppSettings settings = App::AppSettings::Current();
    settings.backendUrl = url;
    settings.backendAppId = appId;
    settings.backendRestKey = restKey;
    App::AppSettings::Install(settings);
}

} // namespace online_test
