// Readers of the shipped tournament files (cup list, cup round lists, league
// list, league fixture plan). Each one logs what it cannot use and refuses
// it: a broken entry is left out, a broken file yields nothing.
#pragma once

#include "tournaments/GKLeague.h"
#include "tournaments/GKRound.h"
#include "tournaments/RRLeague.h"
#include "tournaments/RRRound.h"

#include <string>
#include <string_view>
#include <vector>

namespace App::Single {

class TournamentData {
public:
    // Knock-out rounds after the three group rounds, by team count; 0 for a
    // count that is no cup format.
    [[nodiscard]] static int KnockOutRoundCount(int teamCount) noexcept;

    [[nodiscard]] static std::vector<GKLeague> LoadGKLeagues();
    [[nodiscard]] static std::vector<GKLeague> ParseGKLeagues(std::string_view text, std::string_view source);
    // The round list for a cup of `groupCount` groups; empty when missing or broken.
    [[nodiscard]] static std::vector<GKRound> LoadGKRounds(int groupCount);
    [[nodiscard]] static std::vector<GKRound> ParseGKRounds(std::string_view text, int teamCount,
                                                           std::string_view source);

    [[nodiscard]] static std::vector<RRLeague> LoadRRLeagues();
    [[nodiscard]] static std::vector<RRLeague> ParseRRLeagues(std::string_view text, std::string_view source);
    [[nodiscard]] static std::vector<RRRound> LoadRRRounds();
    [[nodiscard]] static std::vector<RRRound> ParseRRRounds(std::string_view text, std::string_view source);

    // Why a cup definition (shipped or user-made) cannot be played; empty when it can.
    [[nodiscard]] static std::string CheckCupDefinition(const GKLeague& cup);
};

} // namespace App::Single
