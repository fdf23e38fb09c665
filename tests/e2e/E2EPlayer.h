// A test user of the real game over the automation interface: reads the
// screen with dump and state, taps by object path, starts tournaments and
// plays them to the end through the next button, answering dialogs.
#pragma once

#include "e2e/AutomationDriver.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace e2e {

// Plays as a test user would: reads the screen with dump and taps by path.
class Player {
public:
    explicit Player(e2e::GameProcess& game) : _game(game) {}

    nlohmann::json Do(const std::string& command)
    {
        nlohmann::json answer = _game.Send(command);
        EXPECT_TRUE(answer.is_object()) << "no answer to '" << command << "'\n" << _game.Log().substr(0, 4000);
        if (!answer.is_object())
            throw std::runtime_error("the game stopped answering");
        return answer;
    }
    void Ok(const std::string& command)
    {
        nlohmann::json a = Do(command);
        ASSERT_EQ(a["ok"], true) << command << ": " << a.dump();
    }
    nlohmann::json State() { return Do("state"); }
    std::string Screen() { return State()["screen"]; }

    // The first visible, interactable button whose path ends with `suffix`
    // (and holds `contains`), or "".
    std::string FindButton(const std::string& suffix, const std::string& contains = "")
    {
        return ButtonEndingWith(Do("dump"), suffix, contains);
    }
    // The first button directly under the list whose path starts with `prefix`.
    std::string FirstButtonUnder(const std::string& prefix) { return ButtonUnder(Do("dump"), prefix); }
    std::optional<std::string> Pref(const std::string& key)
    {
        nlohmann::json a = Do("pref get " + key);
        if (a["value"].is_null())
            return std::nullopt;
        return a["value"].get<std::string>();
    }

    // The overlay (top bar, next button, dialogs) is part of this build.
    bool HasOverlay()
    {
        const nlohmann::json dump = Do("dump"); // the loop must not outlive the answer it walks
        for (const nlohmann::json& item : dump["items"])
            if (item["path"].get<std::string>().starts_with("GUI/BotMenu"))
                return true;
        return false;
    }

    // Answers the top-most dialog with its yes (or only) button.
    bool AnswerDialog()
    {
        nlohmann::json s = State();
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
        EXPECT_EQ(State()["dialogs"], nlohmann::json::array({"ConfirmDialog"}));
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

// Every user match simulated at once, and won.
inline void WinEveryMatch(Player& p)
{
    p.Ok("pref set Debug_IsMatchSimulated true");
    p.Ok("pref set Debug_IsUserAlwaysWin true");
}

} // namespace e2e
