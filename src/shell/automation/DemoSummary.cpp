/*
 * Turns the record of one autoplayed tournament into a few plain lines. ToText writes a heading,
 * then branches: a league gets a tally of results and its final place, a cup gets one score line
 * per match and the stage where the team went out. The coins close both forms. File-local helpers
 * word the place and the cup result, and nothing is kept between calls.
 */
#include "shell/automation/DemoSummary.h"

namespace App {
namespace {

std::string Ordinal(int n)
{
    // 11 to 13 keep "th" whatever their last digit: 112 leaves 12 and gives "112th", while 22
    // gives "22nd".
    const int lastTwo = n % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return std::to_string(n) + suffix;
}

std::string CupOutcome(const std::string& team, DemoSummary::CupExit exit)
{
    using Exit = DemoSummary::CupExit;
    switch (exit) {
    case Exit::Champion: return team + " won the cup!";
    case Exit::Final: return team + " lost the final.";
    case Exit::SemiFinals: return team + " went out in the semi-finals.";
    case Exit::QuarterFinals: return team + " went out in the quarter-finals.";
    case Exit::RoundOf16: return team + " went out in the round of 16.";
    // Leaves the switch for the return below, which also answers for a value outside the enum.
    case Exit::Groups: break;
    }
    return team + " went out in the group stage.";
}

} // namespace

std::string DemoSummary::ToText() const
{
    const std::string team = TeamName.empty() ? "Your team" : TeamName;
    std::string out = (Name.empty() ? std::string("A tournament") : Name) + " (" + (IsLeague ? "league" : "cup");
    if (TeamCount > 0)
        out += ", " + std::to_string(TeamCount) + " teams";
    out += "), playing as " + team + ", every match simulated:\n";

    if (IsLeague) {
        int won = 0, drawn = 0, lost = 0;
        for (const MatchLine& m : Matches) {
            // Goals are stored by home and away, so a 1-2 with UserIsHome false counts as 2
            // against 1, a win.
            const int mine = m.UserIsHome ? m.GoalsHome : m.GoalsAway;
            const int theirs = m.UserIsHome ? m.GoalsAway : m.GoalsHome;
            (mine > theirs ? won : mine == theirs ? drawn : lost) += 1;
        }
        out += "  " + std::to_string(Matches.size()) + " matches: " + std::to_string(won) + " won, " +
               std::to_string(drawn) + " drawn, " + std::to_string(lost) + " lost.\n";
        // Position 0, the default, reads as "unplaced".
        out += "  " + team + " finished " + (Position > 0 ? Ordinal(Position) : std::string("unplaced")) + ".\n";
    } else {
        for (const MatchLine& m : Matches)
            out += "  " + m.Home + " " + std::to_string(m.GoalsHome) + "-" + std::to_string(m.GoalsAway) + " " +
                   m.Away + "\n";
        out += "  " + CupOutcome(team, Exit) + "\n";
    }
    out += "  Coins earned: " + std::to_string(Coins) + "\n";
    return out;
}

} // namespace App
