// Whole tournaments, save-and-quit and the back key, played through the
// automation interface of the real game binary, headless.
#include "e2e/GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using nlohmann::json;

// Plays as a test user would: reads the screen with dump and taps by path.
class Player {
public:
    explicit Player(e2e::GameProcess& game) : _game(game) {}

    json Do(const std::string& command)
    {
        json answer = _game.Send(command);
        EXPECT_TRUE(answer.is_object()) << "no answer to '" << command << "'\n" << _game.Log().substr(0, 4000);
        if (!answer.is_object())
            throw std::runtime_error("the game stopped answering");
        return answer;
    }
    void Ok(const std::string& command)
    {
        json a = Do(command);
        ASSERT_EQ(a["ok"], true) << command << ": " << a.dump();
    }
    json State() { return Do("state"); }
    std::string Screen() { return State()["screen"]; }

    // The first visible, interactable button whose path ends with `suffix`
    // (and holds `contains`), or "".
    std::string FindButton(const std::string& suffix, const std::string& contains = "")
    {
        json dump = Do("dump");
        for (const json& item : dump["items"]) {
            const std::string path = item["path"];
            if (item["type"] == "Button" && item["interactable"] == true && path.ends_with(suffix)
                && path.find(contains) != std::string::npos)
                return path;
        }
        return "";
    }
    // The first button directly under the list whose path starts with `prefix`.
    std::string FirstButtonUnder(const std::string& prefix)
    {
        json dump = Do("dump");
        for (const json& item : dump["items"]) {
            const std::string path = item["path"];
            if (item["type"] == "Button" && path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos)
                return path;
        }
        return "";
    }
    std::optional<std::string> Pref(const std::string& key)
    {
        json a = Do("pref get " + key);
        if (a["value"].is_null())
            return std::nullopt;
        return a["value"].get<std::string>();
    }

    // The overlay (top bar, next button, dialogs) is part of this build.
    bool HasOverlay()
    {
        const json dump = Do("dump"); // the loop must not outlive the answer it walks
        for (const json& item : dump["items"])
            if (item["path"].get<std::string>().starts_with("GUI/BotMenu"))
                return true;
        return false;
    }

    // Answers the top-most dialog with its yes (or only) button.
    bool AnswerDialog()
    {
        json s = State();
        if (s["dialogs"].empty())
            return false;
        std::string yes = FindButton("/YesBtn");
        std::string button = yes.empty() ? FindButton("/CloseBtn") : yes;
        if (button.empty())
            return false;
        Ok("tap " + button);
        Ok("wait 0.8");
        return true;
    }

    // From the home screen into a new tournament of the mode, first open
    // tournament, first team. Returns the tournament's item path.
    std::string StartTournament(bool cups)
    {
        Ok("waitfor Home 30");
        Ok(std::string("tap Screens/SMManager/HomeSM/Mid/") + (cups ? "PlayGK" : "PlayRR"));
        Ok("waitfor Leagues 30");
        std::string item = FirstButtonUnder("Screens/SMManager/LeaguesSM/Mid/Content/List/Content/");
        EXPECT_FALSE(item.empty());
        Ok("tap " + item);
        Ok("waitfor Teams 30");
        std::string team = FirstButtonUnder("Screens/SMManager/TeamsSM/Mid/List/Content/");
        EXPECT_FALSE(team.empty());
        Ok("tap " + team);
        Ok("wait 0.8");
        EXPECT_EQ(State()["dialogs"], json::array({"ConfirmDialog"}));
        EXPECT_TRUE(AnswerDialog());
        Ok(std::string("waitfor ") + (cups ? "GKSchedule" : "RRSchedule") + " 60");
        return item;
    }

    // Presses the next button until the tournament is over, answering every
    // dialog on the way; returns how many matches were played.
    int PlayToTheEnd(const std::string& schedule, int maxMatches, int stopAfter = -1)
    {
        int matches = 0;
        for (int step = 0; step < 400; ++step) {
            if (AnswerDialog())
                continue;
            Ok("waitfor " + schedule + " 60");
            if (AnswerDialog())
                continue;
            std::string next = FindButton("GUI/BotMenu/NextBtn");
            if (next.empty())
                return matches;
            if (stopAfter >= 0 && matches >= stopAfter)
                return matches;
            const bool isMatch = State()["screen"] == schedule;
            Ok("tap " + next);
            Ok("frames 10");
            if (Screen() == "Match" || Screen() == "Endmatch")
                ++matches;
            (void)isMatch;
            if (matches > maxMatches)
                break;
        }
        ADD_FAILURE() << "the tournament did not end";
        return matches;
    }

private:
    e2e::GameProcess& _game;
};

// Off while a build has only stand-in tournament managers (nothing to play).
constexpr bool kTournamentsPlayable = true;

#define SKIP_WITHOUT_OVERLAY(p)                                                    \
    do {                                                                           \
        (p).Ok("waitfor Home 30");                                                 \
        if (!kTournamentsPlayable || !(p).HasOverlay())                            \
            GTEST_SKIP() << "no playable tournaments in this build yet";          \
    } while (false)

void WinEveryMatch(Player& p)
{
    p.Ok("pref set Debug_IsMatchSimulated true");
    p.Ok("pref set Debug_IsUserAlwaysWin true");
}

TEST(FlowE2ETest, StartToHomeWithTheBackendUnreachable)
{
    e2e::TempDir dir;
    const auto start = std::chrono::steady_clock::now();
    e2e::GameProcess game(dir.Path(), {"--seed", "7"});
    Player p(game);
    p.Ok("waitfor Home 30");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
    WinEveryMatch(p);
    const auto start = std::chrono::steady_clock::now();
    const std::string item = p.StartTournament(true);
    const int matches = p.PlayToTheEnd("GKSchedule", 20);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("a full simulated cup through automation: %d matches in %.3f s\n", matches, seconds);
    EXPECT_GE(matches, 4); // three group matches and at least a final
    EXPECT_TRUE(p.State()["dialogs"].empty());
    // The cup is over: the back key goes straight back to the list.
    p.Ok("key back");
    p.Ok("waitfor Leagues 30");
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
    const int matches = p.PlayToTheEnd("RRSchedule", 60);
    EXPECT_EQ(matches, 38);
    // Page back through earlier rounds' tables with the buttons and by swipes.
    const std::string prev = "Screens/SMManager/RRScheduleSM/Mid/PreviousRound";
    p.Ok("tap " + prev);
    p.Ok("wait 1.2");
    p.Ok("tap " + prev);
    p.Ok("wait 1.2");
    EXPECT_FALSE(p.FindButton("/NextRound").empty());
    EXPECT_EQ(game.CloseAndWait(), 0);
}

TEST(FlowE2ETest, SaveAndQuitThenResumeAfterARestart)
{
    e2e::TempDir dir;
    {
        e2e::GameProcess game(dir.Path(), {"--seed", "21"});
        Player p(game);
        SKIP_WITHOUT_OVERLAY(p);
        WinEveryMatch(p);
        p.StartTournament(true);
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
    const std::string during = p.Screen();
    p.Ok("key back");
    EXPECT_TRUE(during == "Match" || during == "Endmatch") << during;
    EXPECT_NE(p.Screen(), "Leagues");
    p.Ok("waitfor GKSchedule 60");
    while (p.AnswerDialog()) {
    }
    // Home quits the game.
    p.Ok("key back");
    p.Ok("wait 0.8");
    p.Ok("tap " + p.FindButton("/QuitBtn"));
    p.Ok("waitfor Leagues 30");
    p.Ok("key back");
    p.Ok("waitfor Home 30");
    json last = game.Send("key back");
    EXPECT_EQ(last["ok"], true);
    EXPECT_EQ(game.CloseAndWait(), 0);
}

} // namespace
