// Whole tournaments, save-and-quit and the back key, played through the
// automation interface of the real game binary, headless.
#include "e2e/E2EPlayer.h"
#include "e2e/GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

using e2e::Player;
using nlohmann::json;

// Off while a build has only stand-in tournament managers (nothing to play).
constexpr bool kTournamentsPlayable = true;

// A macro and not a function, because GTEST_SKIP returns from the function it stands in and so has
// to expand inside the test body. The overlay is looked for in a dump, so the home screen must be
// up before HasOverlay asks.
#define SKIP_WITHOUT_OVERLAY(p)                                                    \
    do {                                                                           \
        (p).Ok("waitfor Home 30");                                                 \
        if (!kTournamentsPlayable || !(p).HasOverlay())                            \
            GTEST_SKIP() << "no playable tournaments in this build yet";          \
    } while (false)

using e2e::WinEveryMatch;

// The round the league schedule shows ("Round 37" -> 37), or 0.
int ShownRound(Player& p)
{
    // Kept in a variable because the loop walks a reference into it; iterating straight over the
    // result of Do would leave that reference dangling.
    const json dump = p.Do("dump");
    for (const json& item : dump["items"]) {
        // Items without a text yield "" here and fall through the test below.
        const std::string text = item.value("text", "");
        // "Round " is six characters, so for "Round 37" atoi starts at the 3.
        if (item["type"] == "Text" && text.starts_with("Round "))
            return std::atoi(text.c_str() + 6);
    }
    // The caller must tell this 0 from a real round before it does arithmetic with it.
    return 0;
}

TEST(FlowE2ETest, StartToHomeWithTheBackendUnreachable)
{
    e2e::TempDir dir;
    // Taken before the process is started, so the figure covers launching the game as well as its
    // own start-up.
    const auto start = std::chrono::steady_clock::now();
    // Refused at once on the loopback discard port: no backend, no network.
    e2e::GameProcess game(dir.Path(), {"--seed", "7"},
                          {{"VANTARO_BACKEND_URL", "http://127.0.0.1:9/parse/"},
                           {"VANTARO_NET_CHECK_URL", "http://127.0.0.1:9/"}});
    Player p(game);
    // A refused command fails the test, but the ASSERT inside Ok returns only from Ok, so the
    // following steps still run. A game that gives no answer at all makes Do throw, which ends the
    // test.
    p.Ok("waitfor Home 30");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Puts the figure into the test report, where it can be compared between runs; the limit below
    // only catches gross slowness.
    RecordProperty("start_to_home_seconds", std::to_string(seconds));
    std::printf("start to home, headless, backend unreachable: %.3f s\n", seconds);
    EXPECT_LT(seconds, 15.0);
    EXPECT_EQ(game.CloseAndWait(), 0);
}

TEST(FlowE2ETest, AWholeCupFromAFreshStore)
{
    e2e::TempDir dir;
    e2e::GameProcess game(dir.Path(), {"--seed", "11"});
    Player p(game);
    SKIP_WITHOUT_OVERLAY(p);
    // Set before the tournament starts, so the first match is already simulated and won. The count
    // of at least four matches below relies on the user's team getting past the group.
    WinEveryMatch(p);
    const auto start = std::chrono::steady_clock::now();
    const std::string item = p.StartTournament(true);
    // 20 is a cap, not an expectation: a 21st match makes PlayToTheEnd stop and report that the
    // tournament did not end.
    const int matches = p.PlayToTheEnd("GKSchedule", 20);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("a full simulated cup through automation: %d matches in %.3f s\n", matches, seconds);
    EXPECT_GE(matches, 4); // three group matches and at least a final
    // A dialog still open here would take the back key sent next, and the list would not appear.
    EXPECT_TRUE(p.State()["dialogs"].empty());
    // The cup is over: the back key goes straight back to the list.
    p.Ok("key back");
    p.Ok("waitfor Leagues 30");
    // Compared as an optional, so a key that was never written (nullopt) fails in the same way as
    // a wrong amount.
    EXPECT_EQ(p.Pref("Single_Coin"), std::optional<std::string>("100"));
    p.Ok("key back");
    p.Ok("waitfor Home 30");
    EXPECT_EQ(game.CloseAndWait(), 0);
}

TEST(FlowE2ETest, AWholeLeagueToRound38AndBackThroughItsTables)
{
    e2e::TempDir dir;
    e2e::GameProcess game(dir.Path(), {"--seed", "5"});
    Player p(game);
    SKIP_WITHOUT_OVERLAY(p);
    WinEveryMatch(p);
    p.StartTournament(false);
    // The cap of 60 lies well above the 38 expected, so a few rounds too many show up as a wrong
    // count in the next check.
    const int matches = p.PlayToTheEnd("RRSchedule", 60);
    EXPECT_EQ(matches, 38);
    // Page back through earlier rounds' tables with the buttons and by swipes.
    const std::string prev = "Screens/SMManager/RRScheduleSM/Mid/PreviousRound";
    // Two pages back leave a later round to return to, which the next-round button and the swipe
    // left further down both need.
    p.Ok("tap " + prev);
    p.Ok("wait 1.2");
    p.Ok("tap " + prev);
    p.Ok("wait 1.2");
    EXPECT_FALSE(p.FindButton("/NextRound").empty());
    // Swipes page too, wherever on the schedule they start; short ones do not.
    const int shown = ShownRound(p);
    // The swipe right must have an earlier round to go to, and a 0 from ShownRound (no round text
    // found) must not pass as a round.
    ASSERT_GT(shown, 1);
    p.Ok("swipe right");
    p.Ok("wait 1.2");
    // A swipe right goes one round back and a swipe left one forward: from 36 to 35 and to 36
    // again.
    EXPECT_EQ(ShownRound(p), shown - 1);
    p.Ok("swipe left");
    p.Ok("wait 1.2");
    EXPECT_EQ(ShownRound(p), shown);
    p.Ok("swipe left 40");
    p.Ok("wait 1.2");
    EXPECT_EQ(ShownRound(p), shown);
    EXPECT_EQ(game.CloseAndWait(), 0);
}

// Plays one real match by touch until the user has both shot and kept goal once. The proof is in
// the game's log, so the two messages searched for at the end must stay as the game writes them.
TEST(FlowE2ETest, TheUserShootsAndKeepsGoalByTouch)
{
    e2e::TempDir dir;
    e2e::GameProcess game(dir.Path(), {"--seed", "9"});
    Player p(game);
    SKIP_WITHOUT_OVERLAY(p);
    p.StartTournament(true);
    p.Ok("tap " + p.FindButton("GUI/BotMenu/NextBtn"));
    p.Ok("waitfor Match 30");
    bool shot = false;
    bool swiped = false;
    // Which kick comes first is not assumed: each step reads the state and acts on it, and each
    // flag lets its gesture happen once. If the match ends or 80 steps pass first, the log checks
    // below fail.
    for (int step = 0; step < 80 && !(shot && swiped); ++step) {
        const json s = p.State();
        if (s["screen"] != "Match")
            break;
        // A reference into s, valid only as long as this step's answer lives.
        const json& match = s["match"];
        if (!match.is_null() && match["state"] == "Shooter" && !shot) {
            p.Ok("wait 2");
            // Press on the ball and drag it up to the middle of the goal.
            const json ball = p.Do("find Ball")["canvas"];
            // Turns a point of the 3D scene into canvas coordinates, the same space as the ball's
            // position above, so both can be used for press and drag.
            const json goal = p.Do("project 0 1.2 0")["canvas"];
            ASSERT_TRUE(ball.is_array() && goal.is_array()) << ball.dump() << " " << goal.dump();
            const double x = ball[0], y = ball[1], gx = goal[0], gy = goal[1];
            p.Ok("press " + std::to_string(x) + " " + std::to_string(y));
            // The product with the double comes before the division, so i / 4 is never an integer
            // division. From x = 100 to gx = 200 the drags go to 125, 150, 175 and 200.
            for (int i = 1; i <= 4; ++i)
                p.Ok("drag " + std::to_string(x + (gx - x) * i / 4) + " " + std::to_string(y + (gy - y) * i / 4));
            p.Ok("release " + std::to_string(gx) + " " + std::to_string(gy));
            shot = true;
            p.Ok("wait 4");
        } else if (!match.is_null() && match["state"] == "Keeper" && !swiped) {
            p.Ok("wait 2");
            p.Ok("swipe left");
            swiped = true;
            p.Ok("wait 4");
        } else {
            p.Ok("wait 0.5");
        }
    }
    const std::string log = game.Log();
    EXPECT_NE(log.find("[ShootByUser] origin point="), std::string::npos);
    EXPECT_NE(log.find("[On_SwipeEnd] gesture.swipe=Left"), std::string::npos);
    EXPECT_EQ(game.CloseAndWait(), 0);
}

// After the user's goal the REPLAY button shows the kick again: state says
// so, the score holds still, the replay ends by itself and the match goes on
// with the opponent's kick; the next kick's replay ends early by the back key.
TEST(FlowE2ETest, AGoalIsWatchedAgainThroughReplayAndTheMatchGoesOn)
{
    e2e::TempDir dir;
    e2e::GameProcess game(dir.Path(), {"--seed", "9"});
    Player p(game);
    SKIP_WITHOUT_OVERLAY(p);
    p.StartTournament(true);
    p.Ok("tap " + p.FindButton("GUI/BotMenu/NextBtn"));
    p.Ok("waitfor Match 30");
    // These two counters are the phases of the test: first one replay of the user's goal is
    // watched to its end, then the next one offered is cut short, which also ends the loop.
    int watched = 0, endedByBack = 0;
    for (int step = 0; step < 40 && endedByBack == 0; ++step) {
        const json s = p.State();
        if (s["screen"] != "Match" || s["match"].is_null())
            break;
        // The match as it stood before this kick; the goal count and the state are compared with
        // it further down.
        const json match = s["match"];
        if (match["state"] == "Shooter") {
            p.Ok("wait 1.5");
            const json ball = p.Do("find Ball")["canvas"];
            const json goal = p.Do("project 2.6 1.7 0")["canvas"]; // the top corner beats the keeper most
            ASSERT_TRUE(ball.is_array() && goal.is_array());
            const double x = ball[0], y = ball[1], gx = goal[0], gy = goal[1];
            p.Ok("press " + std::to_string(x) + " " + std::to_string(y));
            for (int i = 1; i <= 4; ++i)
                p.Ok("drag " + std::to_string(x + (gx - x) * i / 4) + " " + std::to_string(y + (gy - y) * i / 4));
            p.Ok("release " + std::to_string(gx) + " " + std::to_string(gy));
        } else if (match["state"] == "Keeper") {
            p.Ok("wait 2");
            p.Ok("swipe up-left 400");
        }
        // The result word and its button.
        bool offered = false;
        // Sent with Do and not Ok, because a refusal only means that the button is not there yet.
        // The search gives up after 120 tries of 4 frames, 480 frames in all.
        for (int k = 0; k < 120 && !offered; ++k) {
            offered = p.Do("tap-text REPLAY")["ok"] == true;
            if (!offered) p.Ok("frames 4");
        }
        // Without a button the next step simply reads the state again and plays whatever kick is
        // on.
        if (!offered) continue;
        const json during = p.State();
        ASSERT_EQ(during["replay"], true);
        EXPECT_EQ(during["timeScale"], 0.0);
        // A goal of the user's needs both: it was the user's kick, and goalA has changed since
        // before it.
        const bool userGoal = match["state"] == "Shooter" && during["match"]["goalA"] != match["goalA"];
        // Until the user's own goal has been watched, replays of other kicks are closed at once
        // and do not count.
        if (watched == 0 && !userGoal) {
            p.Ok("key back");
            p.Ok("frames 3");
            EXPECT_EQ(p.State()["replay"], false);
            continue;
        }
        if (watched == 0) {
            // Watched to its end: the score stays as it was meanwhile.
            bool over = false;
            // At most 600 frames. The score and the round are compared on every poll, including
            // the one that first sees the replay over.
            for (int k = 0; k < 60 && !over; ++k) {
                p.Ok("frames 10");
                const json now = p.State();
                EXPECT_EQ(now["match"]["goalA"], during["match"]["goalA"]);
                EXPECT_EQ(now["match"]["round"], during["match"]["round"]);
                over = now["replay"] == false;
            }
            ASSERT_TRUE(over) << "the replay never ended";
            ++watched;
        } else {
            // Lets the replay run for a while, so the back key interrupts one that is under way.
            p.Ok("frames 30");
            p.Ok("key back");
            p.Ok("frames 3");
            EXPECT_EQ(p.State()["replay"], false) << "the back key ends it";
            ++endedByBack;
        }
        // The match goes on: the kick after it comes (or the match's end).
        bool next = false;
        // The other side's kick shows as a changed state, for example Shooter before and Keeper
        // now; leaving the match screen counts as well.
        for (int k = 0; k < 60 && !next; ++k) {
            p.Ok("frames 30");
            const json now = p.State();
            next = now["screen"] != "Match" || now["match"].is_null() || now["match"]["state"] != match["state"];
        }
        ASSERT_TRUE(next) << "no kick after the replay";
    }
    EXPECT_EQ(watched, 1) << "no goal of the user's to watch";
    EXPECT_EQ(endedByBack, 1);
    EXPECT_NE(game.Log().find("[ReplayLoader] [End] Replay over"), std::string::npos);
    EXPECT_EQ(game.CloseAndWait(), 0);
}

TEST(FlowE2ETest, SaveAndQuitThenResumeAfterARestart)
{
    // Declared outside the inner block, so the folder survives the first process and the second
    // one finds its store.
    e2e::TempDir dir;
    {
        // The block ends the first game before the second starts, since a folder in use by a
        // running copy is refused.
        e2e::GameProcess game(dir.Path(), {"--seed", "21"});
        Player p(game);
        SKIP_WITHOUT_OVERLAY(p);
        WinEveryMatch(p);
        p.StartTournament(true);
        // Stops after two matches with the next button still there, so the cup is left unfinished.
        p.PlayToTheEnd("GKSchedule", 5, 2);
        p.Ok("key back");
        p.Ok("wait 0.8");
        EXPECT_EQ(p.State()["dialogs"], json::array({"ConfirmExitLeagueDialog"}));
        p.Ok("tap " + p.FindButton("/SaveQuitBtn"));
        p.Ok("waitfor Leagues 30");
        EXPECT_EQ(game.CloseAndWait(), 0);
    }
    e2e::GameProcess game(dir.Path(), {"--seed", "22"});
    Player p(game);
    p.Ok("waitfor Home 30");
    p.Ok("tap Screens/SMManager/HomeSM/Mid/PlayGK");
    p.Ok("waitfor Leagues 30");
    json dump = p.Do("dump");
    bool progressShown = false;
    for (const json& item : dump["items"])
        if (item["type"] == "Text" && item["text"].get<std::string>().ends_with("%"))
            progressShown = true;
    EXPECT_TRUE(progressShown);
    // The same first entry that led to the teams on a fresh store must now open the schedule
    // directly, which shows that the saved cup was resumed.
    p.Ok("tap " + p.FirstButtonUnder("Screens/SMManager/LeaguesSM/Mid/Content/List/Content/"));
    p.Ok("waitfor GKSchedule 30");
    EXPECT_EQ(game.CloseAndWait(), 0);
}

TEST(FlowE2ETest, TheBackKeyInEveryState)
{
    e2e::TempDir dir;
    e2e::GameProcess game(dir.Path(), {"--seed", "3"});
    Player p(game);
    SKIP_WITHOUT_OVERLAY(p);
    WinEveryMatch(p);
    p.Ok("waitfor Home 30");
    p.Ok("tap Screens/SMManager/HomeSM/Mid/PlayGK");
    p.Ok("waitfor Leagues 30");
    p.Ok("key back");
    p.Ok("waitfor Home 30");
    p.Ok("tap Screens/SMManager/HomeSM/Mid/PlayGK");
    p.Ok("waitfor Leagues 30");
    p.Ok("tap " + p.FirstButtonUnder("Screens/SMManager/LeaguesSM/Mid/Content/List/Content/"));
    p.Ok("waitfor Teams 30");
    // A dialog takes the key first and closes; the screen stays.
    p.Ok("tap " + p.FirstButtonUnder("Screens/SMManager/TeamsSM/Mid/List/Content/"));
    p.Ok("wait 0.8");
    EXPECT_EQ(p.State()["dialogs"].size(), 1u);
    p.Ok("key back");
    p.Ok("wait 0.8");
    EXPECT_TRUE(p.State()["dialogs"].empty());
    EXPECT_EQ(p.Screen(), "Teams");
    p.Ok("key back");
    p.Ok("waitfor Leagues 30");
    // A running cup asks before it is left; closing the question stays.
    p.Ok("tap " + p.FirstButtonUnder("Screens/SMManager/LeaguesSM/Mid/Content/List/Content/"));
    p.Ok("waitfor Teams 30");
    p.Ok("tap " + p.FirstButtonUnder("Screens/SMManager/TeamsSM/Mid/List/Content/"));
    p.Ok("wait 0.8");
    p.AnswerDialog();
    p.Ok("waitfor GKSchedule 30");
    p.Ok("key back");
    p.Ok("wait 0.8");
    EXPECT_EQ(p.State()["dialogs"], json::array({"ConfirmExitLeagueDialog"}));
    p.Ok("key back");
    p.Ok("wait 0.8");
    EXPECT_TRUE(p.State()["dialogs"].empty());
    EXPECT_EQ(p.Screen(), "GKSchedule");
    // In the match and at its end the key does nothing.
    p.Ok("tap " + p.FindButton("GUI/BotMenu/NextBtn"));
    // Read before the key is sent; a simulated match may already be at its end by now, so both
    // screens are accepted below.
    const std::string during = p.Screen();
    p.Ok("key back");
    EXPECT_TRUE(during == "Match" || during == "Endmatch") << during;
    EXPECT_NE(p.Screen(), "Leagues");
    p.Ok("waitfor GKSchedule 60");
    // Any dialog left open would take the back key meant for the schedule.
    while (p.AnswerDialog()) {
    }
    // Home asks, then quits the game.
    p.Ok("key back");
    p.Ok("wait 0.8");
    // The slash matters: a path ending in "/SaveQuitBtn" does not end in "/QuitBtn", so this picks
    // the button that drops the cup.
    p.Ok("tap " + p.FindButton("/QuitBtn"));
    p.Ok("wait 0.8");
    EXPECT_TRUE(p.AnswerDialog()); // yes, delete it
    p.Ok("waitfor Leagues 30");
    p.Ok("key back");
    p.Ok("waitfor Home 30");
    p.Ok("key back");
    p.Ok("wait 0.8");
    EXPECT_EQ(p.State()["dialogs"], json::array({"ConfirmDialog"}));
    // Sent past the player, because Do throws when the quitting game gives no answer; here a null
    // answer fails the check and the exit code is still read.
    json last = game.Send("tap " + p.FindButton("/YesBtn"));
    EXPECT_EQ(last["ok"], true);
    EXPECT_EQ(game.CloseAndWait(), 0);
}

} // namespace
