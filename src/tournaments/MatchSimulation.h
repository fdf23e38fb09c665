// The score generator for matches nobody plays, the bookkeeping of results
// and the table order. Stateless; every draw comes from engine::Random.
// AppManager forwards its simulation operations here.
#pragma once

#include "tournaments/Match.h"
#include "tournaments/Team.h"

#include <array>
#include <string>
#include <string_view>

namespace App::Single {
class RRLeague;
}

namespace App {

// The debug switches that force the result of a simulated user match.
struct UserResultOverrides {
    bool AlwaysWin = false;
    bool AlwaysDraw = false;
    bool AlwaysLose = false;
    bool UsingOtherResult = false;
    std::string OtherResultDetail; // "user,opponent", e.g. "4,1"

    // The switches as stored in the local settings.
    [[nodiscard]] static UserResultOverrides FromLocalData();
};

class MatchSimulation {
public:
    // Sudden-death weights for w = 5..14 goals; they sum to 216.
    static constexpr std::array<int, 10> SUDDEN_DEATH_WEIGHTS{80, 46, 29, 19, 13, 10, 7, 5, 4, 3};
    static constexpr int SUDDEN_DEATH_MIN_GOALS = 5;

    // Goals of TeamA (element 0) and TeamB; the match is not changed.
    [[nodiscard]] static std::array<int, 2> SimulateGoal(const Match& match);

    // Simulates, applies the overrides to a match of the user's team, stores
    // the goals and counts the result. A null match is ignored.
    static void SimulateMatch(Match* match, const UserResultOverrides& overrides);
    static void SimulateMatch(Match* match);

    // Adds the result to both teams and marks the match done (not idempotent).
    static void IncreaseTeamStats(Match& match);

    // Table order: points, goal difference, goals for, all descending; stable.
    [[nodiscard]] static TeamList SortTeamsByPoint(const TeamList& teams);
    static void SortRRLeagueTeams(Single::RRLeague& league);
    [[nodiscard]] static std::string GetTeamsSnapshot(const TeamList& teams);

    // Plays every unfinished round but the last, in one call.
    static void SimulateRRLeague(Single::RRLeague& league, const UserResultOverrides& overrides);
    static void SimulateRRLeague(Single::RRLeague& league);

    // A team list read from a team data file; empty when the file is missing
    // or broken. Every call builds new Team objects.
    [[nodiscard]] static TeamList GetTeamsFromData(std::string_view path);
    [[nodiscard]] static TeamList ParseTeams(std::string_view text, std::string_view source);

private:
    static void DecideSuddenDeath(int& a, int& b);
};

} // namespace App
