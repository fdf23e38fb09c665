// Build constants shared across the game's subsystems.
#pragma once

namespace App {

class AppConstants {
public:
    AppConstants() = delete;

    // Regular kicks per team in a match.
    static constexpr int TOTAL_ROUND = 5;
    // Suffix of the per-tournament cup counter key.
    static constexpr const char* LEAGUE_CUP_COUNT_SUFFIX = "single_cup_count";
    // Resource path prefix of a team's flag image; the team id follows.
    static constexpr const char* FLAGS_PATH = "Textures/Flags/";
    // Resource path of the national team list.
    static constexpr const char* NATION_TEAMS_DATA_PATH = "Data/nation_teams";
    // The application's own version ("3.1.1"), from the build.
    static constexpr const char* APPLICATION_VERSION = VANTARO_VERSION;
};

} // namespace App
