// Fuzzes the team data file: any text gives a list of usable teams (maybe
// empty) that the tables can sort and snapshot, never a crash.
#include "support/FuzzQuiet.h"
#include "tournaments/KitColors.h"
#include "tournaments/MatchSimulation.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::QuietRun();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const App::TeamList teams = App::MatchSimulation::ParseTeams(text, "fuzz");
    (void)App::MatchSimulation::SortTeamsByPoint(teams);
    (void)App::MatchSimulation::GetTeamsSnapshot(teams);
    for (const auto& team : teams) {
        (void)App::Match::ParseTeamColor(team->ColorStr);
        (void)App::KitColors::ChangeKitOf(*team);
    }
    return 0;
}
