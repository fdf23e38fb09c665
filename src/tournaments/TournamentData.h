// Readers of the shipped tournament files (cup list, cup round lists, league
// list, league fixture plan). Each one logs what it cannot use and refuses
// it: a broken entry is left out, a broken file yields nothing.
#pragma once

#include "tournaments/GKLeague.h"
#include "tournaments/GKRound.h"
#include "tournaments/RRLeague.h"
#include "tournaments/RRRound.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace App::Single {

// A shipped file the game cannot play without: missing, unreadable, or with
// nothing usable in it.
struct DataFault {
    std::string file;    // as the game names it: "Data/gk_leagues"
    std::string problem; // "is missing or cannot be read", "has nothing usable: ..."
};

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

    // The loaders note here the first shipped file they could not use, so a
    // run that cannot play (autoplay) stops at once and says which file.
    static void ReportFault(std::string_view file, std::string problem);
    [[nodiscard]] static std::optional<DataFault> FirstFault();
    static void ForgetFaults();
    // Reads every shipped file a tournament needs (the teams, the cups and the
    // rounds of each cup format they use, the leagues and their fixture plan)
    // and checks that every team a tournament names exists; the first fault.
    [[nodiscard]] static std::optional<DataFault> CheckShippedFiles();
};

} // namespace App::Single
