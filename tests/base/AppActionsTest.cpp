/*
 * Checks the order in which AppActions events reach their defaults and handlers, and what
 * arguments arrive. The events are shared by the whole process, so the fixture empties the call
 * log before each test and removes the installed bodies after it. Bodies and listeners write to
 * that one log, which lets a test compare the full sequence.
 */
#include "base/AppActions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using App::AppActions;
using App::Stadium::GoalPostArea;

std::vector<std::string> calls;

void BackBody() { calls.push_back("AppManager.Back"); }
void MatchBody() { calls.push_back("SMManager.ChangeSM(Match)"); }
void PauseBody() { calls.push_back("AppManager.Pause"); }

struct Listener {
    void OnEvent() { calls.push_back("listener"); }
    // Folds all three arguments into one entry, so a swapped or lost argument changes the text:
    // false, true and an area of value 4 give "real goal 4".
    void OnFinishShoot(bool isFake, bool isGoal, GoalPostArea area)
    {
        calls.push_back(std::string(isFake ? "fake" : "real") + (isGoal ? " goal " : " miss ")
                        + std::to_string(static_cast<int>(area)));
    }
    void OnCompleteRRLeague(int32_t pos) { calls.push_back("pos " + std::to_string(pos)); }
};

class AppActionsTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    void TearDown() override
    {
        // A body left installed would write to the log of a later test, such as the first one,
        // which expects raising these events to log nothing.
        AppActions::SetBackDefault(nullptr);
        AppActions::SetMatchDefault(nullptr);
        AppActions::SetPauseDefault(nullptr);
    }
};

TEST_F(AppActionsTest, EveryEventButFinishShootStartsWithItsDefault)
{
    for (engine::Event<>* event :
         {&AppActions::ChangeMusicVol(), &AppActions::ChangeSFXVol(), &AppActions::DisconnectNet(),
          &AppActions::ConnectNet(), &AppActions::ShowDialog(), &AppActions::HitPost(), &AppActions::HitGK(),
          &AppActions::CreateMatch(), &AppActions::StartMatch(), &AppActions::WinMatch(), &AppActions::EndMatch(),
          &AppActions::Whistle(), &AppActions::SaveGame(), &AppActions::DeleteSavedGame(),
          &AppActions::UpdateCoin(), &AppActions::UpdateCup(), &AppActions::ConpleteGKLeague(),
          &AppActions::Back(), &AppActions::Match(), &AppActions::Pause()}) {
        // The built-in default counts as a handler, hence 1 before anything is connected.
        EXPECT_EQ(event->Count(), 1u);
        event->Raise(); // a default that does nothing, or an uninstalled body
    }
    EXPECT_EQ(AppActions::Shoot().Count(), 1u);
    EXPECT_EQ(AppActions::CompleteRRLeague().Count(), 1u);
    // The one event here without a default, so its handler counts in the tests below start from
    // zero.
    EXPECT_TRUE(AppActions::FinishShoot().IsEmpty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(AppActionsTest, BackMatchAndPauseRunTheirInstalledBodiesWithNoHandlerAdded)
{
    AppActions::SetBackDefault(&BackBody);
    AppActions::SetMatchDefault(&MatchBody);
    AppActions::SetPauseDefault(&PauseBody);
    AppActions::Back().Raise();
    AppActions::Match().Raise();
    AppActions::Pause().Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"AppManager.Back", "SMManager.ChangeSM(Match)", "AppManager.Pause"}));
}

TEST_F(AppActionsTest, DefaultStaysFirstWhenInstalledAfterHandlers)
{
    Listener listener;
    // The connection must stay in a named variable, since its handler is removed when it goes out
    // of scope.
    engine::Connection c = AppActions::Back().Connect(&listener, &Listener::OnEvent);
    // Installed after the listener on purpose: the body fills the slot the default already holds
    // at the front, so it still runs first.
    AppActions::SetBackDefault(&BackBody);
    AppActions::Back().Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"AppManager.Back", "listener"}));
}

TEST_F(AppActionsTest, LateFinishShootReachesOnlyTheRemainingHandlers)
{
    Listener matchScreen, modeManager, audio;
    engine::Connection keepMode = AppActions::FinishShoot().Connect(&modeManager, &Listener::OnFinishShoot);
    engine::Connection keepAudio = AppActions::FinishShoot().Connect(&audio, &Listener::OnFinishShoot);
    {
        // The inner scope ends this connection before the event is raised, like a screen closed
        // while a shot is still under way.
        engine::Connection screen = AppActions::FinishShoot().Connect(&matchScreen, &Listener::OnFinishShoot);
        EXPECT_EQ(AppActions::FinishShoot().Count(), 3u);
    }
    AppActions::FinishShoot().Raise(false, true, GoalPostArea::CornerLeft);
    // The listeners log identical text, so the number of entries is the proof: two, not three.
    EXPECT_EQ(calls, (std::vector<std::string>{"real goal 4", "real goal 4"}));
}

TEST_F(AppActionsTest, CompleteRRLeagueCarriesThePosition)
{
    Listener modeManager;
    engine::Connection c = AppActions::CompleteRRLeague().Connect(&modeManager, &Listener::OnCompleteRRLeague);
    AppActions::CompleteRRLeague().Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"pos 1"}));
}

} // namespace
