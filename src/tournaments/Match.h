// One fixture between two shared Teams: the score and whether it is final.
// Owned by the round of a cup or league (and by AppManager.CurMatch while the
// user plays it); stored inside saved tournaments with full team copies.
#pragma once

#include "tournaments/Team.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

namespace App {

class Match {
public:
    Match() = default;
    Match(int id, TeamPtr teamA, TeamPtr teamB, bool canDraw);

    int Id = 0;
    TeamPtr TeamA; // home side, kicks first
    TeamPtr TeamB;
    int GoalA = 0;
    int GoalB = 0;
    bool IsDone = false;
    bool CanDraw = false;
    bool IsQuit = false; // not stored

    // The side with more goals; null on equal goals.
    [[nodiscard]] TeamPtr GetWinner() const;
    [[nodiscard]] bool HasUser() const;
    [[nodiscard]] TeamPtr GetUserTeam() const;
    [[nodiscard]] TeamPtr GetOppoTeam() const;

    // Resolves both kit colours before the user's match; the opponent wears
    // its change kit when the two would look alike, also to a red-green
    // colour-blind player (KitColors). Needs a user team.
    void SetTeamColor();
    [[nodiscard]] static glm::vec4 ParseTeamColor(const std::string& colorStr);

    [[nodiscard]] std::string ToString() const;
};

using MatchPtr = std::shared_ptr<Match>;
using MatchList = std::vector<MatchPtr>;

} // namespace App
