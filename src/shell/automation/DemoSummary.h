// What one autoplayed tournament came to, and the few lines a person reads
// after a demo run (`--demo`); the JSON line of `--autoplay` is built from
// the same record.
#pragma once

#include <string>
#include <vector>

namespace App {

struct DemoSummary {
    struct MatchLine {
        std::string Home, Away; // team names
        int GoalsHome = 0, GoalsAway = 0;
        bool UserIsHome = true;
    };

    bool IsLeague = false;
    std::string Name;     // the tournament's name
    std::string TeamName; // the user's team
    int TeamCount = 0;
    // How far a cup's user team went.
    enum class CupExit { Champion, Final, SemiFinals, QuarterFinals, RoundOf16, Groups };
    CupExit Exit = CupExit::Groups;
    int Position = 0; // a league's place in the table
    int Coins = 0;
    std::vector<MatchLine> Matches; // the user's matches, in order

    // A short text of a few lines, each ending with a newline.
    [[nodiscard]] std::string ToText() const;
};

} // namespace App
