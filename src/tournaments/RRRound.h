// One round of a league: its fixtures as letter pairs, the matches built from
// them and the table snapshot shown for the round. Owned by its RRLeague.
#pragma once

#include "tournaments/Match.h"

#include <string>
#include <vector>

namespace App::Single {

class RRRound {
public:
    RRRound() = default;
    RRRound(int id, std::string matchesString);

    int Id = 0;
    std::string MatchesString; // "AB CD EF ...": home letter first
    MatchList Matches;
    bool IsDone = false;
    std::string SnapshotTeams;

    // The fixtures of MatchesString, split at white space ("AB", "CD", ...).
    [[nodiscard]] std::vector<std::string> Pairs() const;
};

} // namespace App::Single
