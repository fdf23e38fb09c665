// Fuzzes the shipped tournament files: the cup list, a cup's round list (the
// first byte picks the team count), the league list and the league fixture
// plan, which is then dealt to the teams of a league as a new league is.
#include "support/FuzzQuiet.h"
#include "tournaments/TournamentData.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using App::Single::TournamentData;
    fuzz_support::QuietRun();
    if (size == 0)
        return 0;
    static constexpr int TEAM_COUNTS[] = {8, 12, 16, 24, 32, 4, 0, -4};
    const int teamCount = TEAM_COUNTS[data[0] % std::size(TEAM_COUNTS)];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    for (const auto& cup : TournamentData::ParseGKLeagues(text, "fuzz"))
        (void)TournamentData::CheckCupDefinition(cup);
    (void)TournamentData::ParseGKRounds(text, teamCount, "fuzz");

    auto leagues = TournamentData::ParseRRLeagues(text, "fuzz");
    auto plan = TournamentData::ParseRRRounds(text, "fuzz");
    App::Single::RRLeague league;
    if (!leagues.empty())
        league = std::move(leagues.front());
    if (league.TeamIds.empty())
        for (char letter = 'A'; letter < 'A' + 20; ++letter)
            league.TeamIds.push_back(std::string(1, letter));
    for (size_t i = 0; i < league.TeamIds.size(); ++i)
        league.Teams.push_back(std::make_shared<App::Team>("T" + league.TeamIds[i], league.TeamIds[i], "EU", 3,
                                                           "#ffffff", i == 0));
    (void)league.BuildFixtures(std::move(plan), 38);
    return 0;
}
