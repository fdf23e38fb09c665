// Fuzzes a saved league as the store hands it back: refused, or a league the
// manager can play to its end (every round simulated, the table sorted),
// and what the game writes back reads again.
#include "support/FuzzQuiet.h"
#include "tournaments/MatchSimulation.h"
#include "tournaments/RRLeague.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using App::Single::RRLeague;
    fuzz_support::QuietRun();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto league = RRLeague::ParseSave(text, error);
    if (!league)
        return 0;

    league->RelinkMatchTeams();
    (void)league->GetUserTeam();
    (void)league->FinishedRoundCount();
    (void)league->IsDone();

    const std::string before = league->Serialize();
    if (!RRLeague::ParseSave(before, error))
        std::abort(); // the game could not read its own save

    App::MatchSimulation::SimulateRRLeague(*league);
    App::MatchSimulation::SortRRLeagueTeams(*league);
    (void)App::MatchSimulation::GetTeamsSnapshot(league->Teams);
    if (!RRLeague::ParseSave(league->Serialize(), error))
        std::abort();
    return 0;
}
