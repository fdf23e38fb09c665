// The headless harness every engine and game test runs on: an Engine with a
// virtual clock, a seeded global random generator and a fresh data folder in
// the temp directory holding the preference store, all undone when it goes
// out of scope.
#pragma once

#include "engine/app/Engine.h"
#include "engine/time/Clock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace testing_support {

class HeadlessGame {
public:
    explicit HeadlessGame(uint64_t seed = 20201, double frameStep = 1.0 / 60.0);
    // On a data folder of the caller's, kept when the game goes (restarts).
    HeadlessGame(uint64_t seed, double frameStep, const std::filesystem::path& dataDir);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    [[nodiscard]] engine::Engine& GetEngine() noexcept { return *_engine; }
    [[nodiscard]] engine::VirtualClock& Clock() noexcept { return *_clock; }
    [[nodiscard]] const std::filesystem::path& DataDir() const noexcept { return _dataDir; }

    void RunFrames(int frames);
    // Frames until `done` holds (checked after each frame); false after `maxSeconds` of virtual time.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 60.0);
    // Frames until at least `seconds` of virtual (unscaled) time passed.
    void Advance(double seconds);
    // The next frame alone lasts `seconds`.
    void Stall(double seconds) { _clock->StallNextFrame(seconds); }

private:
    engine::VirtualClock* _clock = nullptr;
    std::unique_ptr<engine::Engine> _engine;
    std::filesystem::path _dataDir;
    bool _ownsDataDir = true;
};

} // namespace testing_support
