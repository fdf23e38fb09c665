/*
 * Sets up the process-wide time, input, random, resource and preference state, then builds an
 * Engine on a virtual clock; the destructor takes it down again. Frames run only when RunFrames,
 * RunUntil or Advance tick the engine, and the last two measure in unscaled virtual time. Since
 * that state is global, only one harness should live at a time.
 */
#include "support/HeadlessGame.h"

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformStartup.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

#include <cstdlib>
#include <string>

namespace testing_support {

HeadlessGame::HeadlessGame(uint64_t seed, double frameStep)
    : HeadlessGame(seed, frameStep, {})
{
}

HeadlessGame::HeadlessGame(uint64_t seed, double frameStep, const std::filesystem::path& dataDir)
{
    engine::platform::Start(); // as the game's main does
    engine::Time::Reset();
    engine::Input::Reset(); // a key pressed by an earlier test is not this one's
    engine::Random::Seed(seed);
    engine::Resources::SetRoot(std::filesystem::path(VANTARO_SOURCE_DIR) / "assets");

    if (!dataDir.empty()) {
        _dataDir = dataDir;
        _ownsDataDir = false;
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantaro-test-XXXXXX").string();
        // mkdtemp replaces the X's in `pattern` in place and returns null on failure, which leaves
        // _dataDir empty and the destructor with nothing to remove.
        if (char* made = ::mkdtemp(pattern.data()))
            _dataDir = made;
    }
    // A real store; a disk sync per write would cost milliseconds per test.
    engine::PlayerPrefs::Open(_dataDir, engine::SqlitePrefStore::Sync::Normal);

    auto clock = std::make_unique<engine::VirtualClock>(frameStep);
    // Kept before the move hands the clock to the engine; the pointer is good only as long as
    // _engine lives.
    _clock = clock.get();
    _engine = std::make_unique<engine::Engine>(std::move(clock));
}

HeadlessGame::~HeadlessGame()
{
    // The engine goes first, while the registries and the preference store are still there for its
    // teardown.
    _engine.reset();
    engine::SceneManager::ClearRegistry();
    engine::Prefabs::ClearRegistry();
    engine::Time::Reset();
    engine::PlayerPrefs::Close();
    std::error_code ec;
    if (_ownsDataDir && !_dataDir.empty())
        std::filesystem::remove_all(_dataDir, ec);
}

void HeadlessGame::RunFrames(int frames)
{
    for (int i = 0; i < frames; ++i)
        _engine->Tick();
}

bool HeadlessGame::RunUntil(const std::function<bool()>& done, double maxSeconds)
{
    const double end = engine::Time::UnscaledTime() + maxSeconds;
    while (!done()) {
        // Tested after `done`, so a condition that comes true on the very frame that reaches the
        // limit still counts.
        if (engine::Time::UnscaledTime() >= end)
            return false;
        _engine->Tick();
    }
    return true;
}

void HeadlessGame::Advance(double seconds)
{
    // The small slack absorbs rounding: if 60 steps of 1/60 s add up to just under 1, Advance(1.0)
    // does not run a 61st frame.
    const double end = engine::Time::UnscaledTime() + seconds - 1e-9;
    while (engine::Time::UnscaledTime() < end)
        _engine->Tick();
}

} // namespace testing_support
