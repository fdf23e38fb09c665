// No dead ends for a mouse or touch player (a phone may have no back key):
// every screen and every dialog met on the way through a cup and a league
// offers at least one button a finger can press inside the canvas. Also the
// pause that holds while its quit question is up, the two-step delete of a
// running tournament and the league tabs that keep their places.
#include "e2e/E2EPlayer.h"
#include "e2e/GameProcess.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using e2e::Player;
using nlohmann::json;

constexpr float kCanvasWidth = 1080.f;
constexpr float kCanvasHeight = 1920.f;

class Walk {
public:
    explicit Walk(Player& p) : _p(p) {}

    // The top-most dialog's name, else the screen state.
    std::string Where()
    {
        const json s = _p.State();
        return s["dialogs"].empty() ? s["screen"].get<std::string>() : s["dialogs"].back().get<std::string>();
    }

    // At least one button on the top-most screen or dialog that a tap would
    // reach, wholly inside the canvas.
    void ExpectAWayOn(const std::string& moment)
    {
        for (int i = 0; i < 100 && _p.State()["locked"] == true; ++i)
            _p.Ok("wait 0.1");
        const std::string where = Where();
        const json dump = _p.Do("dump");
        const bool inDialog = !_p.State()["dialogs"].empty();
        std::string found;
        for (const json& item : dump["items"]) {
            if (item["type"] != "Button" || item["interactable"] != true || item.value("reachable", false) != true)
                continue;
            const std::string path = item["path"];
            if (inDialog && path.find("/" + where + "/") == std::string::npos)
                continue;
            const json& r = item["rect"];
            const float x = r[0], y = r[1], w = r[2], h = r[3];
            if (w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= kCanvasWidth && y + h <= kCanvasHeight) {
                found = path;
                break;
            }
        }
        EXPECT_FALSE(found.empty()) << moment << " (" << where << ") offers no button a finger can press:\n"
                                    << dump.dump().substr(0, 3000);
        _seen.insert(where);
    }

    [[nodiscard]] const std::set<std::string>& Seen() const noexcept { return _seen; }

private:
    Player& _p;
    std::set<std::string> _seen;
};

json Dialogs(Player& p) { return p.State()["dialogs"]; }

// The rectangle of the shown object at `path`, or null.
json RectOf(Player& p, const std::string& path)
{
    const json dump = p.Do("dump");
    for (const json& item : dump["items"])
        if (item["path"] == path)
            return item["rect"];
    return nullptr;
}

std::string TextOf(Player& p, const std::string& path)
{
    const json dump = p.Do("dump");
    for (const json& item : dump["items"])
        if (item["path"] == path)
            return item["text"];
    return "";
}

// Taps the next button of a schedule, answering every dialog on the way
// (each checked for its way on first), until the tournament is over.
void PlayOnChecking(Player& p, Walk& walk, const std::string& schedule, int maxSteps)
{
    for (int step = 0; step < maxSteps; ++step) {
        if (!Dialogs(p).empty()) {
            walk.ExpectAWayOn("a dialog during the " + schedule);
            ASSERT_TRUE(p.AnswerDialog());
            continue;
        }
        p.Ok("waitfor " + schedule + " 60");
        p.Ok("frames 10");
        if (!Dialogs(p).empty())
            continue;
        const std::string next = p.FindButton("GUI/BotMenu/NextBtn");
        if (next.empty())
            return;
        p.Ok("tap " + next);
        p.Ok("frames 10");
    }
    ADD_FAILURE() << "the " << schedule << " did not end";
}

TEST(WaysOnE2ETest, EveryScreenAndDialogHasAButtonToGoOnOrBack)
{
    e2e::TempDir dir;
    e2e::GameProcess game(dir.Path(), {"--seed", "4"});
    Player p(game);
    Walk walk(p);
    p.Ok("waitfor Home 30");
    walk.ExpectAWayOn("home");

    p.Ok("tap GUI/Top/SettingsBtn");
    p.Ok("wait 0.8");
    walk.ExpectAWayOn("settings from home");
    p.Ok("tap " + p.FindButton("/CloseBtn", "SettingsDialog/"));
    p.Ok("wait 0.8");

    // Home's back arrow asks before it leaves the game; No stays.
    p.Ok("tap GUI/Top/BackBtn");
    p.Ok("wait 0.8");
    EXPECT_EQ(Dialogs(p), json::array({"ConfirmDialog"}));
    walk.ExpectAWayOn("leaving the game");
    p.Ok("tap " + p.FindButton("/CloseBtn", "ConfirmDialog/"));
    p.Ok("wait 0.8");
    EXPECT_EQ(p.Screen(), "Home");

    // Into a cup: the team list and the schedule have the bottom bar's back arrow.
    p.Ok("tap Screens/SMManager/HomeSM/Mid/PlayGK");
    p.Ok("waitfor Leagues 30");
    walk.ExpectAWayOn("cup list");
    p.Ok("tap " + p.FirstButtonUnder("Screens/SMManager/LeaguesSM/Mid/Content/List/Content/"));
    p.Ok("waitfor Teams 30");
    walk.ExpectAWayOn("team list");
    EXPECT_FALSE(p.FindButton("GUI/BotMenu/BackBtn").empty());
    p.Ok("tap " + p.FirstButtonUnder("Screens/SMManager/TeamsSM/Mid/List/Content/"));
    p.Ok("wait 0.8");
    walk.ExpectAWayOn("choosing a team");
    ASSERT_TRUE(p.AnswerDialog());
    p.Ok("waitfor GKSchedule 60");
    walk.ExpectAWayOn("cup schedule");

    // Leaving a running cup: DELETE & QUIT asks again; No keeps the cup and the question.
    p.Ok("tap GUI/BotMenu/BackBtn");
    p.Ok("wait 0.8");
    EXPECT_EQ(Dialogs(p), json::array({"ConfirmExitLeagueDialog"}));
    walk.ExpectAWayOn("leaving the cup");
    EXPECT_EQ(TextOf(p, "GUI/DialogsHolder/ConfirmExitLeagueDialog/Window/QuitBtn/Text"), "DELETE & QUIT");
    p.Ok("tap " + p.FindButton("/QuitBtn", "ConfirmExitLeagueDialog/"));
    p.Ok("wait 0.8");
    EXPECT_EQ(Dialogs(p), json::array({"ConfirmExitLeagueDialog", "ConfirmDialog"}));
    walk.ExpectAWayOn("deleting the cup");
    p.Ok("tap " + p.FindButton("/CloseBtn", "ConfirmDialog/"));
    p.Ok("wait 0.8");
    EXPECT_EQ(Dialogs(p), json::array({"ConfirmExitLeagueDialog"}));
    EXPECT_EQ(p.Screen(), "GKSchedule");
    p.Ok("tap " + p.FindButton("/CloseBtn", "ConfirmExitLeagueDialog/"));
    p.Ok("wait 0.8");

    // A real match: the pause button; the pause screen and its quit question
    // keep the clock stopped; the quit ends at the end-of-match dialog.
    p.Ok("tap GUI/BotMenu/NextBtn");
    p.Ok("waitfor match:Shooter 60");
    p.Ok("wait 1");
    walk.ExpectAWayOn("a match");
    p.Ok("tap " + p.FindButton("/PauseBtn"));
    p.Ok("wait 0.8");
    EXPECT_EQ(Dialogs(p), json::array({"SettingsDialog"}));
    walk.ExpectAWayOn("the pause");
    p.Ok("tap " + p.FindButton("/QuitBtn", "SettingsDialog/"));
    p.Ok("wait 0.8");
    EXPECT_EQ(Dialogs(p), json::array({"SettingsDialog", "ConfirmDialog"}));
    walk.ExpectAWayOn("quitting the match");
    const json before = p.State();
    p.Ok("wait 3");
    const json after = p.State();
    EXPECT_LT(after["timeScale"].get<double>(), 0.001) << "the match runs on behind the quit question";
    EXPECT_EQ(after["match"], before["match"]);
    p.Ok("tap " + p.FindButton("/YesBtn", "ConfirmDialog/"));
    p.Ok("waitfor Endmatch 30");
    for (int i = 0; i < 100 && Dialogs(p).empty(); ++i)
        p.Ok("wait 0.1");
    EXPECT_EQ(Dialogs(p), json::array({"EndmatchDialog"}));
    walk.ExpectAWayOn("the end of a match");
    EXPECT_EQ(p.State()["timeScale"], 1.0);
    p.Ok("tap " + p.FindButton("/CloseBtn", "EndmatchDialog/"));
    p.Ok("waitfor GKSchedule 60");

    // The rest of the cup simulated and won; the finished cup still has a way back.
    e2e::WinEveryMatch(p);
    PlayOnChecking(p, walk, "GKSchedule", 60);
    EXPECT_TRUE(Dialogs(p).empty());
    walk.ExpectAWayOn("a finished cup");
    p.Ok("tap GUI/BotMenu/BackBtn");
    p.Ok("waitfor Leagues 30");
    p.Ok("tap GUI/Top/BackBtn");
    p.Ok("waitfor Home 30");

    // A league: its tabs keep their places from the fixtures to the results.
    p.Ok("tap Screens/SMManager/HomeSM/Mid/PlayRR");
    p.Ok("waitfor Leagues 30");
    walk.ExpectAWayOn("league list");
    p.Ok("tap " + p.FirstButtonUnder("Screens/SMManager/LeaguesSM/Mid/Content/List/Content/"));
    p.Ok("waitfor Teams 30");
    p.Ok("tap " + p.FirstButtonUnder("Screens/SMManager/TeamsSM/Mid/List/Content/"));
    p.Ok("wait 0.8");
    ASSERT_TRUE(p.AnswerDialog());
    p.Ok("waitfor RRSchedule 60");
    p.Ok("wait 1");
    walk.ExpectAWayOn("league schedule");
    const std::string tabs = "Screens/SMManager/RRScheduleSM/Mid/";
    const json table = RectOf(p, tabs + "Table");
    const json fixtures = RectOf(p, tabs + "Fixtures");
    ASSERT_TRUE(table.is_array() && fixtures.is_array());
    EXPECT_TRUE(RectOf(p, tabs + "Results").is_null());
    p.Ok("tap GUI/BotMenu/NextBtn");
    p.Ok("waitfor RRSchedule 60");
    p.Ok("wait 1");
    EXPECT_EQ(RectOf(p, tabs + "Table"), table);
    EXPECT_EQ(RectOf(p, tabs + "Results"), fixtures) << "the results take the fixtures' place";
    EXPECT_TRUE(RectOf(p, tabs + "Fixtures").is_null());
    EXPECT_EQ(TextOf(p, "GUI/BotMenu/NextBtn/Text"), "NEXT ROUND");
    walk.ExpectAWayOn("a league round played");
    p.Ok("tap GUI/BotMenu/BackBtn");
    p.Ok("wait 0.8");
    EXPECT_EQ(Dialogs(p), json::array({"ConfirmExitLeagueDialog"}));
    walk.ExpectAWayOn("leaving the league");

    const std::set<std::string> everywhere = {"Home", "Leagues", "Teams", "GKSchedule", "RRSchedule", "Match",
                                              "SettingsDialog", "ConfirmDialog", "ConfirmExitLeagueDialog",
                                              "EndmatchDialog", "MsgDialog", "EndLeagueDialog"};
    for (const std::string& name : everywhere)
        EXPECT_TRUE(walk.Seen().contains(name)) << name << " was not met on the walk";
    EXPECT_EQ(game.CloseAndWait(), 0);
}

} // namespace
