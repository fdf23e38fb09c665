// The application manager: the first game code to run. It sits on the object
// "AppManager" of the boot scene, keeps it alive across scene loads and stays
// in the background for the whole run: the back action, pause and resume of
// the game clock, the slow motion of a shot, the version check, the match
// being played and the level of its opponent.
#pragma once

#include "base/AppControl.h"
#include "base/Singleton.h"
#include "engine/app/Application.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "tournaments/MatchSession.h"
#include "tournaments/MatchSimulation.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace App {

class Match;

class AppManager : public Legacy::Singleton<AppManager>, public MatchSession, public AppControl {
public:
    enum class AppMode : int32_t { Single = 0 };
    // The name of each value is the scene's name.
    enum class AppSceneName : int32_t { Preload = 0, Home = 1, Stadium = 2 };
    enum class LoginAccount : int32_t { Guest = 0, Facebook = 1 };
    enum class PlayMode : int32_t { DefaultPlayMode = 0, OldPlayMode = 1 };

    // OppoLevel and CurMatch, the match being played and its opponent's
    // level, are declared with MatchSession.

    // Stops the game clock (time scale 0.00001, not 0, so that nothing divides
    // by zero) and opens the in-game settings dialog; a second call keeps the
    // scale saved by the first and opens nothing.
    void Pause() override;
    // Restores the scale saved by the last Pause() (1.0 if there was none).
    void Resume() override;
    [[nodiscard]] bool IsPaused() const noexcept override { return _isPaused; }

    // With probability `chance`: after `delayTime` real seconds, time scale
    // 0.1 for `slowTime` real seconds, then 1.0. A task started earlier keeps
    // running; only the remembered handle is replaced. During a pause the
    // clock stays stopped and Resume() brings back the slow-motion scale.
    void DoSlowMotion(float chance, float delayTime, float slowTime) override;
    void StopSlowMotion();
    void HoldClock() override;
    void ReleaseClock() override;
    [[nodiscard]] bool IsClockHeld() const noexcept override { return _isClockHeld; }

    [[nodiscard]] engine::Task IEDoSlowMotion(float chance, float delayTime, float slowTime);
    // Home's way out: asks first, and quits on yes.
    [[nodiscard]] engine::Task IEConfirmQuitGame();

    static constexpr float PAUSED_TIME_SCALE = 0.00001f;
    static constexpr float SLOW_MOTION_TIME_SCALE = 0.1f;

    [[nodiscard]] static AppMode GetAppMode() noexcept { return AppMode::Single; }
    [[nodiscard]] static PlayMode GetPlayMode() noexcept { return PlayMode::DefaultPlayMode; }
    [[nodiscard]] static bool IsReleased() noexcept { return true; }
    [[nodiscard]] static bool IsDebugLogForced() noexcept { return false; }
    [[nodiscard]] static std::string GetAppName() { return "Vantaro 2020"; }
    // No coins are earned during a match.
    [[nodiscard]] static bool CanUseCoin() noexcept { return false; }
    [[nodiscard]] static std::string GetAppUrl_FanPage() { return {}; }

    // The application's own version ("3.1.1").
    [[nodiscard]] static std::string_view ApplicationVersion() noexcept;
    // Whether this build is at least `remoteVersion` (dotted, two to four
    // numbers). An empty remote version, or one that does not parse, counts
    // as up to date: a bad server value must not lock players out.
    // Whether this build is at least the published version (RemoteSettings.AppVersion).
    [[nodiscard]] static bool IsAppUpToDate();
    [[nodiscard]] static bool IsAppUpToDate(std::string_view remoteVersion);
    [[nodiscard]] static bool IsAppUpToDate(std::string_view ownVersion, std::string_view remoteVersion);

    // The back action: nothing while the camera travels; else closes the
    // top-most dialog, else steps back a screen (or quits from the first
    // screens). The default handler of Back.
    void Back();
    // A one-off match Germany against Germany, straight into the match.
    void CreateQuickMatch();
    // The user gives up the match: it ends 0-3 against the user.
    void QuitMatch() override;
    // Runs the whole start-up again with a new application manager.
    void Restart(bool isDebugBtnEnabled) override;

    // The store address of the game on this platform; empty elsewhere, and
    // empty when the remote value is not an http or https address.
    [[nodiscard]] static std::string GetAppUrl(AppMode appMode = AppMode::Single);
    [[nodiscard]] static std::string GetStoreUrlFor(engine::Application::RuntimePlatform platform);
    [[nodiscard]] static std::string GetDeviceUUID(bool isShorten);
    [[nodiscard]] static LoginAccount CurLoginAccount();

    // The name of the scene object that carries the application manager.
    static constexpr const char* OBJECT_NAME = "AppManager";
    // The application's version whose first start shows the guides once more.
    static constexpr const char* GUIDE_RESET_VERSION = "3.1.1";

    // Match simulation and standings (MatchSimulation does the work).
    [[nodiscard]] static std::array<int, 2> SimulateGoal(const Match& match) { return MatchSimulation::SimulateGoal(match); }
    static void SimulateMatch(Match* match) { MatchSimulation::SimulateMatch(match); }
    static void IncreaseTeamStats(Match& match) { MatchSimulation::IncreaseTeamStats(match); }
    [[nodiscard]] static TeamList SortTeamsByPoint(const TeamList& teams) { return MatchSimulation::SortTeamsByPoint(teams); }
    static void SortRRLeagueTeams(Single::RRLeague& league) { MatchSimulation::SortRRLeagueTeams(league); }
    [[nodiscard]] static std::string GetTeamsSnapshot(const TeamList& teams) { return MatchSimulation::GetTeamsSnapshot(teams); }
    static void SimulateRRLeague(Single::RRLeague& league) { MatchSimulation::SimulateRRLeague(league); }
    [[nodiscard]] static TeamList GetTeamsFromData(std::string_view path) { return MatchSimulation::GetTeamsFromData(path); }

protected:
    void Awake() override;
    // The platform back key raises the hub event Back.
    void Update() override;

private:
    // Slow motion changes the running clock, or while paused the scale that
    // Resume() will restore.
    void SetSlowMotionScale(float scale);
    // Real seconds of play: those that pass while the clock is held do not count.
    engine::Task IEWaitForRealSecondsOfPlay(float seconds);

    engine::TaskHandle _slowMotionCoroutine;
    bool _isPaused = false;
    bool _isClockHeld = false;
    float _curTimeScale = 1.f;
};

} // namespace App
