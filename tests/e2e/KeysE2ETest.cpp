// A cup match played from the home screen to the end of the match with the
// keyboard only, and one with a gamepad only, through the automation
// interface of the real game, headless: the focus takes the player through
// every screen and dialog on the way, the aim marker and the held shoot key
// play the user's kicks, a direction dives, and the end-of-match dialog is
// closed with the same press key.
#include "e2e/E2EPlayer.h"
#include "e2e/GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

using e2e::Player;
using nlohmann::json;

// What one kind of controller sends for each action.
struct Controls {
    const char* name;
    std::string press;     // the focused button
    std::string down;      // move the focus down
    std::string aimUp;     // move the aim marker up
    std::string shoot;     // held, with the seconds appended
    std::string diveLeft;
    std::string diveRight;
    std::string pause;
    std::string back;
};

void PrintTo(const Controls& c, std::ostream* os) { *os << c.name; }

const Controls KEYBOARD{"keyboard", "key enter", "key down", "key up",  "key space", "key left",
                        "key right", "key back",  "key back"};
const Controls GAMEPAD{"gamepad", "pad a", "pad down", "pad stick-up", "pad a", "pad stick-left", "pad stick-right",
                       "pad start", "pad b"};

std::string Focus(Player& p)
{
    const json s = p.State();
    return s["focus"].is_string() ? s["focus"].get<std::string>() : std::string();
}

class KeysE2ETest : public ::testing::TestWithParam<Controls> {};

TEST_P(KeysE2ETest, ACupMatchFromHomeToItsEndWithoutThePointer)
{
    const Controls& c = GetParam();
    e2e::TempDir dir;
    e2e::GameProcess game(dir.Path(), {"--seed", "21"});
    Player p(game);
    p.Ok("waitfor Home 30");
    // The focus starts on the cups button; the first move only shows the ring.
    EXPECT_EQ(Focus(p), "Screens/SMManager/HomeSM/Mid/PlayGK");
    EXPECT_EQ(p.State()["focusShown"], false);
    p.Ok(c.press);
    p.Ok("waitfor Leagues 30");
    EXPECT_EQ(p.State()["focusShown"], true);
    EXPECT_NE(Focus(p).find("LeaguesSM/Mid/Content/List/Content/"), std::string::npos) << Focus(p);
    p.Ok(c.press);
    p.Ok("waitfor Teams 30");
    const std::string firstTeam = Focus(p);
    EXPECT_NE(firstTeam.find("TeamsSM/Mid/List/Content/"), std::string::npos) << firstTeam;
    p.Ok(c.down);
    const std::string secondTeam = Focus(p);
    EXPECT_NE(secondTeam, firstTeam);
    EXPECT_NE(secondTeam.find("TeamsSM/Mid/List/Content/"), std::string::npos) << secondTeam;
    p.Ok(c.press);
    p.Ok("wait 0.8");
    EXPECT_EQ(p.State()["dialogs"], json::array({"ConfirmDialog"}));
    EXPECT_EQ(Focus(p), "GUI/DialogsHolder/ConfirmDialog/Window/YesBtn");
    p.Ok(c.press);
    p.Ok("waitfor GKSchedule 60");
    EXPECT_EQ(Focus(p), "GUI/BotMenu/NextBtn");
    p.Ok(c.press);
    p.Ok("waitfor Match 30");

    // Paused and resumed from the controller: the pause opens the settings, back closes them.
    p.Ok("wait 2");
    p.Ok(c.pause);
    p.Ok("wait 0.5");
    EXPECT_EQ(p.State()["dialogs"], json::array({"SettingsDialog"}));
    EXPECT_LT(p.State()["timeScale"].get<double>(), 0.01);
    p.Ok(c.back);
    p.Ok("wait 0.5");
    EXPECT_TRUE(p.State()["dialogs"].empty());
    EXPECT_EQ(p.State()["timeScale"], 1.0);

    int shots = 0, dives = 0;
    for (int step = 0; step < 300; ++step) {
        const json s = p.State();
        if (s["screen"] != "Match" || !s["dialogs"].empty())
            break;
        const json& match = s["match"];
        if (!match.is_null() && match["state"] == "Shooter") {
            p.Ok("wait 1.5");
            // Full power is reached at 0.6 of the drag's time limit, which the difficulty moves.
            const double limit = std::atof(p.Pref("DraggingTimeToShoot").value_or("1").c_str());
            p.Ok(c.aimUp + " 0.15");
            p.Ok(c.shoot + " " + std::to_string(0.8 * limit));
            ++shots;
            p.Ok("wait 3");
        } else if (!match.is_null() && match["state"] == "Keeper") {
            // Any number of dives count before the kick, the last one decides.
            p.Ok("wait 0.4");
            p.Ok(dives % 2 == 0 ? c.diveLeft : c.diveRight);
            ++dives;
        } else {
            p.Ok("wait 0.5");
        }
    }
    p.Ok("waitfor Endmatch 60");
    p.Ok("wait 1.5");
    EXPECT_EQ(p.State()["dialogs"], json::array({"EndmatchDialog"}));
    EXPECT_EQ(Focus(p), "GUI/DialogsHolder/EndmatchDialog/Window/CloseBtn");
    p.Ok(c.press);
    p.Ok("waitfor GKSchedule 60");
    EXPECT_TRUE(p.State()["dialogs"].empty());

    const std::string log = game.Log();
    EXPECT_GE(shots, 3);
    EXPECT_GE(dives, 3);
    EXPECT_NE(log.find("[ShootByUser] origin point="), std::string::npos) << c.name << ": no kick was taken";
    EXPECT_NE(log.find("[On_SwipeEnd] gesture.swipe=Left"), std::string::npos) << c.name << ": no dive";
    EXPECT_NE(log.find("[On_SwipeEnd] gesture.swipe=Right"), std::string::npos) << c.name << ": no dive";
    EXPECT_EQ(game.CloseAndWait(), 0);
}

// A held arrow, cross or stick steps down the team list again and again, as
// menus do: once at once, then after 0.4 s and every 0.12 s (four steps in
// 0.7 s), and stops when let go.
TEST(KeysHoldE2ETest, AHeldDirectionStepsThroughAListUntilLetGo)
{
    e2e::TempDir dir;
    e2e::GameProcess game(dir.Path(), {"--seed", "21"});
    Player p(game);
    p.Ok("waitfor Home 30");
    p.Ok("key enter");
    p.Ok("waitfor Leagues 30");
    p.Ok("key enter");
    p.Ok("waitfor Teams 30");
    // The list's order, a press at a time, down to where it ends.
    std::vector<std::string> rows{Focus(p)};
    for (int i = 0; i < 12; ++i) {
        p.Ok("key down");
        if (Focus(p) == rows.back())
            break;
        rows.push_back(Focus(p));
    }
    ASSERT_GE(rows.size(), 6u);
    const auto row = [&] { return std::find(rows.begin(), rows.end(), Focus(p)) - rows.begin(); };
    for (const char* hold : {"key down 0.7", "pad down 0.7", "pad stick-down 0.7"}) {
        SCOPED_TRACE(hold);
        for (size_t i = 0; i < rows.size(); ++i)
            p.Ok("key up");
        ASSERT_EQ(Focus(p), rows.front());
        p.Ok(hold);
        p.Ok("wait 0.5"); // let go: no more steps
        const auto moved = row();
        EXPECT_GE(moved, 3) << "held, it stepped only " << moved;
        EXPECT_LE(moved, 5);
    }
    p.Do("quit");
    EXPECT_EQ(game.CloseAndWait(), 0);
}

INSTANTIATE_TEST_SUITE_P(Controllers, KeysE2ETest, ::testing::Values(KEYBOARD, GAMEPAD),
                         [](const ::testing::TestParamInfo<Controls>& shown) { return std::string(shown.param.name); });

} // namespace
