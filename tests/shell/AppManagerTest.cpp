/*
 * Drives the application manager in a headless game and checks above all how it handles the time
 * scale. Pausing, slow motion and holding the clock all act on the one global engine::Time scale,
 * so the tests overlap them in different orders and check which scale comes back. The usual path
 * is to call the manager, let frames or seconds run, then read the scale, the manager's flags and
 * the captured log. Start-up, restart and the two events are covered as well, and the version
 * comparison is static and runs without a game.
 */
#include "base/AppActions.h"
#include "shell/AppManager.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

#include "common/LegacyCoroutineHelper.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

namespace {

using App::AppManager;
using engine::Time;
using testing_support::HeadlessGame;
using testing_support::LogCapture;

// The game is declared before the manager because members are built in that order, and the
// manager's object is created in the running game.
class AppManagerTest : public ::testing::Test {
protected:
    HeadlessGame game;
    AppManager* manager = engine::GameObject::Create("AppManager")->AddComponent<AppManager>();
};

// No frame is run: both instances must exist as soon as the component has been added.
TEST_F(AppManagerTest, StartUpKeepsItselfAndCreatesTheTweenHelper)
{
    EXPECT_EQ(AppManager::Ins(), manager);
    auto* helper = App::Legacy::LegacyCoroutineHelper::Ins();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->GetGameObject()->Parent()->Name(), "ImmortalObjectsHolder");
}

// The start-up runs again on a restart, with the tween helper still alive.
TEST_F(AppManagerTest, ARestartKeepsTheOneTweenHelperWithoutAnError)
{
    // The restart loads this scene, which builds a second manager. That is why Ins() must change
    // while the helper pointer stays the same.
    engine::SceneManager::Register("Preload", [] {
        engine::GameObject::Create(AppManager::OBJECT_NAME)->AddComponent<AppManager>();
    });
    auto* helper = App::Legacy::LegacyCoroutineHelper::Ins();
    // Created after the fixture's manager, so only lines from the restart are captured.
    LogCapture log;
    manager->Restart(false);
    game.RunFrames(2);
    ASSERT_NE(AppManager::Ins(), nullptr);
    EXPECT_NE(AppManager::Ins(), manager);
    EXPECT_EQ(App::Legacy::LegacyCoroutineHelper::Ins(), helper);
    EXPECT_EQ(engine::FindObjectsOfType<App::Legacy::LegacyCoroutineHelper>().size(), 1u);
    EXPECT_FALSE(log.Contains(engine::LogPriority::Error, "")) << log.All();
}

// The first Pause saves 0.5. If the second saved again, it would store the paused scale and Resume
// would leave the game crawling. The single log line shows that the second call does nothing.
TEST_F(AppManagerTest, PauseTwiceKeepsTheFirstSavedScale)
{
    LogCapture log;
    Time::SetTimeScale(0.5f);
    manager->Pause();
    EXPECT_FLOAT_EQ(Time::TimeScale(), AppManager::PAUSED_TIME_SCALE);
    EXPECT_TRUE(manager->IsPaused());
    manager->Pause();
    EXPECT_EQ(log.Count("[AppManager] [Pause]"), 1);
    manager->Resume();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_FALSE(manager->IsPaused());
    EXPECT_TRUE(log.Contains(engine::LogPriority::Info, "[AppManager] [Resume]"));
}

// The 0.3 was set directly on Time, not saved by a Pause, so Resume ignores it and applies the
// saved value, which is still 1.
TEST_F(AppManagerTest, ResumeWithoutPauseRestoresTheLastSavedScale)
{
    Time::SetTimeScale(0.3f);
    manager->Resume();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);
}

TEST_F(AppManagerTest, PauseEventRunsPauseThroughItsDefaultHandler)
{
    App::AppActions::Pause().Raise();
    EXPECT_TRUE(manager->IsPaused());
    // The scale is global, so the pause is undone before the test ends.
    manager->Resume();
}

// Idle frames before the press must raise nothing, and the frames after it must not repeat the
// event.
TEST_F(AppManagerTest, BackKeyRaisesTheBackEventOncePerPress)
{
    struct Listener {
        int backs = 0;
        void OnBack() { ++backs; }
    } listener;
    engine::Connection c = App::AppActions::Back().Connect(&listener, &Listener::OnBack);
    game.RunFrames(2);
    EXPECT_EQ(listener.backs, 0);
    engine::Input::PressKey(engine::Key::Back);
    game.RunFrames(3);
    EXPECT_EQ(listener.backs, 1);
}

TEST_F(AppManagerTest, SlowMotionRunsOnRealTime)
{
    LogCapture log;
    // The arguments are the chance, the delay and the length in real seconds. With 0.5 and 1, the
    // scale is full at 0.4, slow at 0.6 and still slow at 1.4, then full again at 1.7, past the
    // end at 1.5.
    manager->DoSlowMotion(1.f, 0.5f, 1.f);
    EXPECT_TRUE(log.Contains(engine::LogPriority::Trace, "[AppManager] [IEDoSlowMotion] Start"));
    game.Advance(0.4);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);
    game.Advance(0.2);
    EXPECT_FLOAT_EQ(Time::TimeScale(), AppManager::SLOW_MOTION_TIME_SCALE);
    game.Advance(0.8); // real seconds, although game time crawls
    EXPECT_FLOAT_EQ(Time::TimeScale(), AppManager::SLOW_MOTION_TIME_SCALE);
    game.Advance(0.3);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);
}

// When the slow motion ends it must leave the paused scale alone and change what Resume will
// restore. Otherwise the game would either run under the pause or stay slow after it.
TEST_F(AppManagerTest, PauseDuringSlowMotionStaysPausedAndResumesAtFullSpeed)
{
    manager->DoSlowMotion(1.f, 0.f, 0.5f);
    game.RunFrames(2);
    ASSERT_FLOAT_EQ(Time::TimeScale(), AppManager::SLOW_MOTION_TIME_SCALE);
    manager->Pause();
    game.Advance(1.0); // the slow motion ends while paused
    EXPECT_FLOAT_EQ(Time::TimeScale(), AppManager::PAUSED_TIME_SCALE);
    manager->Resume();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);
}

TEST_F(AppManagerTest, StopSlowMotionEndsTheTaskAndResetsTheScale)
{
    manager->StopSlowMotion(); // nothing running: only the reset
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);

    manager->DoSlowMotion(1.f, 0.f, 1.f);
    game.RunFrames(2);
    ASSERT_FLOAT_EQ(Time::TimeScale(), AppManager::SLOW_MOTION_TIME_SCALE);
    manager->StopSlowMotion();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);
    // A marker value. The task would have ended after 1 second and written 1, so 0.7 surviving 1.5
    // seconds shows that it is gone.
    Time::SetTimeScale(0.7f);
    game.Advance(1.5);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.7f); // the stopped task never reached its end
}

// Chance 0 must not slow any of 200 rounds. Chance 0.5 gives 100 on average with a standard
// deviation of about 7, so the limits of 70 and 130 lie some four deviations away and a random
// failure is very rare.
TEST_F(AppManagerTest, ChanceDecidesWhetherToSlowDown)
{
    int slowed = 0;
    for (int i = 0; i < 200; ++i) {
        manager->DoSlowMotion(0.f, 0.f, 0.1f);
        game.RunFrames(2);
        slowed += Time::TimeScale() < 1.f;
        // Outlasts the 0.1 second slow motion, so the next round starts at full speed and is not
        // counted by mistake.
        game.Advance(0.2);
    }
    EXPECT_EQ(slowed, 0);

    for (int i = 0; i < 200; ++i) {
        manager->DoSlowMotion(0.5f, 0.f, 0.1f);
        game.RunFrames(2);
        slowed += Time::TimeScale() < 1.f;
        game.Advance(0.2);
    }
    EXPECT_GT(slowed, 70);
    EXPECT_LT(slowed, 130);
}

TEST(AppManagerVersion, OwnAgainstRemote)
{
    struct Case {
        const char* own;
        const char* remote;
        bool upToDate;
    };
    // Parts compare as numbers, so 3.10 is newer than 3.1.1 and 9.99 is older than 10.0. An extra
    // part counts as newer even when it is 0. A remote text that is not two to four non-negative
    // numbers, such as "4", "x.y" or "3.-1", counts as up to date, so a bad setting does not lock
    // players out.
    const Case cases[] = {
        {"3.1.1", "", true},         {"3.1.1", "3.1", true},       {"3.1.1", "3.1.1.0", false},
        {"3.1.1", "3.1.1", true},    {"3.1.1", "3.1.2", false},    {"3.1.1", "3.2", false},
        {"3.1.1", "2.9.9.9", true},  {"3.1.1", "3.10", false},     {"3.1", "3.1.0", false},
        {"10.0", "9.99", true},      {"3.1.1", "4", true},         {"3.1.1", "x.y", true},
        {"3.1.1", "3.1.1.1.1", true}, {"3.1.1", "3.-1", true},     {"3.1.1", "3..1", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppManager::IsAppUpToDate(c.own, c.remote), c.upToDate) << c.own << " vs " << c.remote;
}

TEST(AppManagerVersion, LogsBothVersionsAndTheResult)
{
    LogCapture log;
    EXPECT_FALSE(AppManager::IsAppUpToDate("3.1.1", "3.1.1.0"));
    EXPECT_TRUE(log.Contains(engine::LogPriority::Info,
                             "[AppManager] [IsAppUpToDate] Application.version=3.1.1 remoteVersionStr=3.1.1.0"));
    EXPECT_TRUE(log.Contains(engine::LogPriority::Info, "[AppManager] [IsAppUpToDate] result=False"));
    EXPECT_EQ(AppManager::ApplicationVersion(), "3.1.1");
    // This form takes only the remote version and compares it with the application's own, 3.1.1
    // here.
    EXPECT_TRUE(AppManager::IsAppUpToDate("3.1"));
}

} // namespace

// A replay holds the clock: the slow motion it interrupts neither ends nor
// shortens meanwhile, and a pause taken under it stays a pause after it.
TEST_F(AppManagerTest, AHeldClockStopsTimeAndTheSlowMotionsRealSecondsAlike)
{
    // Of the 0.5 seconds about 0.2 are left when the clock is held. The 2 seconds under the hold
    // must not count, so after the release 0.1 is still slow and a further 0.2 passes the end.
    manager->DoSlowMotion(1.f, 0.f, 0.5f);
    game.RunFrames(2);
    ASSERT_FLOAT_EQ(Time::TimeScale(), AppManager::SLOW_MOTION_TIME_SCALE);
    game.Advance(0.3);
    manager->HoldClock();
    EXPECT_TRUE(manager->IsClockHeld());
    // Compared exactly, since a held clock means zero and not merely the very slow scale of a
    // pause.
    EXPECT_EQ(Time::TimeScale(), 0.f);
    const double before = Time::TimeSinceStart();
    game.Advance(2.0); // longer than the slow motion had left
    EXPECT_EQ(Time::TimeSinceStart(), before) << "not even the smallest step of game time";
    EXPECT_EQ(Time::TimeScale(), 0.f);
    manager->ReleaseClock();
    EXPECT_FALSE(manager->IsClockHeld());
    EXPECT_FLOAT_EQ(Time::TimeScale(), AppManager::SLOW_MOTION_TIME_SCALE) << "the slow motion goes on where it was";
    game.Advance(0.1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), AppManager::SLOW_MOTION_TIME_SCALE);
    game.Advance(0.2);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f) << "and ends after its remaining real seconds";

    // A pause taken under the hold is remembered but not applied yet: the scale stays 0 until the
    // release, which then shows the paused scale instead of 1.
    manager->HoldClock();
    manager->Pause();
    EXPECT_EQ(Time::TimeScale(), 0.f);
    manager->ReleaseClock();
    EXPECT_FLOAT_EQ(Time::TimeScale(), AppManager::PAUSED_TIME_SCALE) << "released under the pause screen";
    manager->Resume();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);

    // The opposite order: Resume ends the pause but must not start the clock, which only
    // ReleaseClock may do.
    manager->HoldClock();
    manager->Pause();
    manager->Resume();
    EXPECT_EQ(Time::TimeScale(), 0.f) << "a pause over while the replay runs leaves the clock held";
    manager->ReleaseClock();
    manager->ReleaseClock(); // a second release changes nothing
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);
}
