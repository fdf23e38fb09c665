/*
 * Drives a ModeManager inside a headless game and checks what it does with coins, cups, shot
 * counts, saved leagues and screen changes. A test raises an AppActions event or calls the manager
 * directly, then reads the effect back through getters, TournamentPrefs, the recorded dialogs and
 * the captured log. The events that complete a league carry no league id, so the last league id
 * has to be set before they are raised. Coroutines such as IESelectLeague are run to their end by
 * the autoplay helper before the checks look at the result.
 */
#include "base/AppActions.h"
#include "engine/scene/GameObject.h"
#include "match/MatchStateLoader.h"
#include "persistence/ExtendedPrefs.h"
#include "persistence/UserData.h"
#include "screens/GUIManager.h"
#include "shell/SMManager.h"
#include "shell/TournamentAutoPlay.h"
#include "support/DialogRecorder.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "tournaments/GKManager.h"
#include "tournaments/ModeManager.h"
#include "tournaments/RRManager.h"
#include "tournaments/TournamentPrefs.h"

#include <gtest/gtest.h>

#include <limits>

#include <algorithm>

namespace {

using App::Legacy::ExtendedPrefs;
using App::Single::ModeManager;
using App::Single::TournamentPrefs;
using Area = App::Stadium::GoalPostArea;

// Members are built in the order written and destroyed in reverse, so the log and dialog recorders
// exist before the game and are still there while it shuts down. _play takes its engine from _game
// and must stay declared after it.
class ModeManagerTest : public ::testing::Test {
protected:
    ModeManagerTest() { _play.Setup(); }

    ModeManager& Mode() { return *ModeManager::Ins(); }
    const std::vector<App::DialogRequest>& Dialogs() const { return _dialogs.Requests(); }

    testing_support::LogCapture _log;
    testing_support::DialogRecorder _dialogs; // outlives the game
    testing_support::HeadlessGame _game{7};
    App::Single::TournamentAutoPlay _play{_game.GetEngine()};
};

TEST_F(ModeManagerTest, KeyPrefixesFollowTheMode)
{
    // The prefix functions are static but follow the mode set on the instance, so a key has to be
    // built after the mode is chosen. The data prefix is also the beginning of the progress
    // prefix, so a search by prefix would match both kinds of key.
    Mode().CurLeagueMode = ModeManager::LeagueMode::GK;
    EXPECT_EQ(ModeManager::GetSavedLeagueDataPrefix(), "local_sgk_saved_league_");
    EXPECT_EQ(ModeManager::GetSavedLeagueProgressPrefix(), "local_sgk_saved_league_progress_");
    EXPECT_EQ(ModeManager::GetSavedCustomLeagueDataPrefix(), "local_sgk_saved_custom_league_");
    Mode().CurLeagueMode = ModeManager::LeagueMode::RR;
    EXPECT_EQ(ModeManager::GetSavedLeagueDataPrefix(), "local_srr_saved_league_");
    EXPECT_EQ(ModeManager::GetSavedLeagueProgressPrefix(), "local_srr_saved_league_progress_");
    EXPECT_EQ(ModeManager::GetSavedCustomLeagueDataPrefix(), "local_srr_saved_custom_league_");
}

TEST_F(ModeManagerTest, LeaguePlacesPayTheirRewards)
{
    struct Case { int pos; int coins; int cups; };
    // The places sit at the edges of the pay bands: 4 and 10 both pay 100, 11 and 17 pay 50, 18
    // and 20 pay nothing. Only first place adds a cup. Place 0 pays 100, the same as fourth.
    const Case cases[] = {{1, 1000, 1}, {2, 500, 0}, {3, 300, 0}, {4, 100, 0}, {10, 100, 0}, {11, 50, 0},
                          {17, 50, 0}, {18, 0, 0}, {20, 0, 0}, {0, 100, 0}};
    TournamentPrefs::SetLastLeagueId("rr_x");
    int updates = 0;
    struct Counter { int* n; void On() { ++*n; } } counter{&updates};
    App::AppActions::UpdateCoin().Add(&counter, &Counter::On);
    for (const Case& c : cases) {
        // Balances and the update count run on from case to case, so the checks compare the
        // difference made by a single raise.
        const int coinBefore = ModeManager::Coin();
        const int cupBefore = Mode().GetCup();
        const int updatesBefore = updates;
        App::AppActions::CompleteRRLeague().Raise(c.pos);
        EXPECT_EQ(ModeManager::Coin() - coinBefore, c.coins) << c.pos;
        EXPECT_EQ(Mode().GetCup() - cupBefore, c.cups) << c.pos;
        // The coin event fires once for a payment and not at all when the place pays nothing.
        EXPECT_EQ(updates - updatesBefore, c.coins ? 1 : 0) << c.pos;
        ASSERT_FALSE(Dialogs().empty());
        EXPECT_EQ(Dialogs().back().Dialog, "EndLeagueDialog");
        EXPECT_EQ(Dialogs().back().Coin, c.coins);
        EXPECT_EQ(Dialogs().back().Pos, c.pos);
    }
    // The event holds the address of a local counter, so the counter has to come off before the
    // test returns.
    App::AppActions::UpdateCoin().Remove(&counter, &Counter::On);

    TournamentPrefs::SetLastLeagueId("gk_x");
    // This event has no place argument, yet the dialog reports place 1 and the last league id gets
    // the cup.
    App::AppActions::ConpleteGKLeague().Raise();
    EXPECT_EQ(ModeManager::GetCupCount("gk_x"), 1);
    EXPECT_EQ(Dialogs().back().Coin, 100);
    EXPECT_EQ(Dialogs().back().Pos, 1);
}

TEST_F(ModeManagerTest, MaxCoinIsTheHighestBalanceEverHeld)
{
    // The balance starts at 0, so adding 100 stays below the recorded 500. Adding 600 makes 700
    // and raises the record; taking 650 leaves 50 with the record still at 700.
    TournamentPrefs::SetMaxCoin(500);
    Mode().IncreaseCoin(100);
    EXPECT_EQ(ModeManager::Coin(), 100);
    EXPECT_EQ(TournamentPrefs::MaxCoin(), 500); // never lowered to the balance
    Mode().IncreaseCoin(600);
    EXPECT_EQ(TournamentPrefs::MaxCoin(), 700);
    Mode().IncreaseCoin(-650);
    EXPECT_EQ(ModeManager::Coin(), 50);
    EXPECT_EQ(TournamentPrefs::MaxCoin(), 700);
}

TEST_F(ModeManagerTest, CoinAdditionsSaturateBetweenZeroAndTheMaximum)
{
    constexpr int32_t MAX = App::UserData::MAX_COIN;
    constexpr int32_t INT_MAX32 = std::numeric_limits<int32_t>::max();
    struct Case { int32_t before; int32_t amount; int32_t after; };
    // A plain 32-bit sum would overflow for MAX plus INT_MAX32, and the lowest int32 has no
    // positive counterpart to negate. The last case adds up to exactly INT_MAX32, which still fits
    // the type, and must end at MAX all the same.
    const Case cases[] = {
        {100, 50, 150},          {MAX - 10, 10, MAX},         {MAX - 10, 11, MAX},
        {MAX, INT_MAX32, MAX},   {5, -10, 0},                 {0, std::numeric_limits<int32_t>::min(), 0},
        {MAX, -MAX, 0},          {1, INT_MAX32 - 1, MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.amount));
        ModeManager::SetCoin(c.before);
        // Confirms that the starting balance was stored unchanged, as otherwise the expected
        // result would not follow from the case.
        ASSERT_EQ(ModeManager::Coin(), c.before);
        Mode().IncreaseCoin(c.amount);
        EXPECT_EQ(ModeManager::Coin(), c.after);
        // The record carries over between cases, so only its upper limit can be checked here.
        EXPECT_LE(TournamentPrefs::MaxCoin(), MAX);
    }
}

TEST_F(ModeManagerTest, WonTournamentsAreWholeIds)
{
    // The id is set first because the completion event credits whichever league was last set.
    auto win = [](const std::string& id) {
        TournamentPrefs::SetLastLeagueId(id);
        App::AppActions::ConpleteGKLeague().Raise();
    };
    App::Single::GKLeague needsCup1;
    needsCup1.Id = "gk_next";
    needsCup1.RequiredLeagueId = "cup1";

    // "cup11" contains "cup1", so a plain substring search of the achieved ids would wrongly open
    // the league. Ids have to be compared whole between the slashes.
    win("cup11");
    EXPECT_EQ(TournamentPrefs::AchievedLeagueIds(), "cup11");
    EXPECT_FALSE(needsCup1.IsUnlocked()); // winning cup11 does not open what needs cup1
    win("cup1");
    EXPECT_EQ(TournamentPrefs::AchievedLeagueIds(), "cup11/cup1");
    EXPECT_TRUE(needsCup1.IsUnlocked());
    // Winning the same cup again leaves the id list alone but still counts: cup1 stands at 2, and
    // with the one cup11 the total is 3.
    win("cup1");
    EXPECT_EQ(TournamentPrefs::AchievedLeagueIds(), "cup11/cup1");
    EXPECT_EQ(ModeManager::GetCupCount("cup1"), 2);
    EXPECT_EQ(Mode().GetCup(), 3);
    EXPECT_TRUE(_log.Contains(engine::LogPriority::Success, "[IncreaseCup] leagueId=cup1"));

    // Open whatever is won: no requirement, a custom cup, the debug switch.
    App::Single::GKLeague open;
    EXPECT_TRUE(open.IsUnlocked());
    App::Single::GKLeague locked;
    locked.RequiredLeagueId = "never";
    EXPECT_FALSE(locked.IsUnlocked());
    locked.IsCustom = true;
    EXPECT_TRUE(locked.IsUnlocked());
    // Put back so that the next check rests on the debug switch alone.
    locked.IsCustom = false;
    ExtendedPrefs::SetInt("local_debug_is_all_leagues_unlocked", 1);
    EXPECT_TRUE(locked.IsUnlocked());
}

TEST_F(ModeManagerTest, ShotsAreCountedBySide)
{
    using State = App::MatchStateLoader::State;
    App::AppActions::StartMatch().Raise();
    Mode().CountShot(false, true, State::Shooter);   // the user scores
    Mode().CountShot(true, true, State::Shooter);    // a decoy counts for nothing
    Mode().CountShot(false, false, State::Shooter);  // the user misses
    Mode().CountShot(false, true, State::Keeper);    // conceded: nothing
    Mode().CountShot(false, false, State::Keeper);   // saved
    Mode().CountShot(false, false, State::EndRound); // any other state is the user's miss
    App::AppActions::FinishShoot().Raise(false, true, Area::Normal); // no match: not the user's goal

    EXPECT_EQ(Mode().LastGoalCount(), 1);
    EXPECT_EQ(Mode().LastMissCount(), 2);
    EXPECT_EQ(Mode().LastSaveCount(), 1);
    EXPECT_EQ(ModeManager::GoalCount(), 1);
    EXPECT_EQ(ModeManager::MissCount(), 2);
    EXPECT_EQ(ModeManager::SaveCount(), 1);
    // Shots are the user's own attempts: 1 goal and 2 misses make 3, and the save is left out.
    EXPECT_EQ(ModeManager::ShootCount(), 3);
    EXPECT_EQ(TournamentPrefs::GetCounter(TournamentPrefs::Counter::Match), 1);

    // Only the per-match figures go back to 0; the overall goal count keeps its 1.
    App::AppActions::StartMatch().Raise(); // the per-match counters start again
    EXPECT_EQ(Mode().LastGoalCount(), 0);
    EXPECT_EQ(ModeManager::GoalCount(), 1);
}

TEST_F(ModeManagerTest, SelectionRoutesByTheSavedProgress)
{
    auto& flow = *App::SMManager::Ins();
    // Starts in the other mode, so the GK expected after the selection differs from the value set
    // here.
    Mode().CurLeagueMode = ModeManager::LeagueMode::RR;
    Mode().CreateGKManager();
    _game.RunFrames(1);
    auto* gk = App::Single::GKManager::Ins();
    ASSERT_NE(gk, nullptr);
    auto cup = gk->GetLeagueByID("gk_harbour");
    ASSERT_TRUE(cup);

    ASSERT_TRUE(_play.RunToEnd(Mode(), Mode().IESelectLeague(cup, nullptr)));
    EXPECT_EQ(Mode().CurLeagueMode, ModeManager::LeagueMode::GK);
    EXPECT_EQ(flow.CSM(), App::SMManager::SM::Teams);
    EXPECT_EQ(TournamentPrefs::LastLeagueId(), "gk_harbour");

    // A stale data key alone is no saved game; the progress key is.
    ExtendedPrefs::SetString("local_sgk_saved_league_gk_harbour", "{}");
    EXPECT_FALSE(cup->HasSavedData());
    EXPECT_FLOAT_EQ(cup->GetProgress(), 0.0f);

    // A real save (a cup just started) sends the user straight to the schedule.
    App::Single::TournamentAutoPlay::CupOutcome outcome;
    std::string error;
    // The callback answers false, so the cup is left in progress with its save in place instead of
    // being played out.
    ASSERT_TRUE(_play.PlayCup("gk_harbour", "", outcome, error, [](bool) { return false; })) << error;
    ASSERT_TRUE(outcome.Cup->HasSavedData());
    // The manager is created again, so the league is looked up anew through Ins() and the gk and
    // cup taken earlier are not reused.
    Mode().CreateGKManager();
    _game.RunFrames(1);
    ASSERT_TRUE(_play.RunToEnd(Mode(), Mode().IESelectLeague(App::Single::GKManager::Ins()->GetLeagueByID("gk_harbour"), nullptr)));
    EXPECT_EQ(flow.CSM(), App::SMManager::SM::GKSchedule);

    // Cleared so that the error found below can only come from the selection of no league, which
    // must finish normally and leave the current screen as it was.
    _log.Clear();
    ASSERT_TRUE(_play.RunToEnd(Mode(), Mode().IESelectLeague(nullptr, nullptr)));
    EXPECT_TRUE(_log.Contains(engine::LogPriority::Error, "[IESelectLeague] no selected league"));
    EXPECT_EQ(flow.CSM(), App::SMManager::SM::GKSchedule);

    // Quitting deletes the save and returns to the list.
    Mode().QuitLeague();
    EXPECT_EQ(flow.CSM(), App::SMManager::SM::Leagues);
    EXPECT_FALSE(App::Single::GKManager::Ins()->GetLeagueByID("gk_harbour")->HasSavedData());
}

TEST_F(ModeManagerTest, TheModeManagerHasOneTournamentManagerChild)
{
    Mode().CreateGKManager();
    _game.RunFrames(1);
    Mode().CreateRRManager();
    _game.RunFrames(1);
    // The second manager replaces the first: a single child remains, and the GK instance reads as
    // null again.
    EXPECT_EQ(Mode().GetGameObject()->ChildCount(), 1u);
    EXPECT_NE(App::Single::RRManager::Ins(), nullptr);
    EXPECT_EQ(App::Single::GKManager::Ins(), nullptr);
}

} // namespace
