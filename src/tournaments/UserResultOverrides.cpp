// The debug result switches as stored, and the simulations that read them.
#include "tournaments/MatchSimulation.h"
#include "tournaments/TournamentPrefs.h"

namespace App {

// Connects the stored debug switches to the match simulation. The overloads without overrides take
// a fresh snapshot per call and pass it to the overloads that accept one, so a changed switch
// takes effect from the next call.
UserResultOverrides UserResultOverrides::FromLocalData()
{
    using Single::TournamentPrefs;
    UserResultOverrides o;
    o.AlwaysWin = TournamentPrefs::IsUserAlwaysWin();
    o.AlwaysDraw = TournamentPrefs::IsUserAlwaysDraw();
    o.AlwaysLose = TournamentPrefs::IsUserAlwaysLose();
    o.UsingOtherResult = TournamentPrefs::IsUsingOtherResult();
    o.OtherResultDetail = TournamentPrefs::UsingOtherResultDetail();
    return o;
}

void MatchSimulation::SimulateMatch(Match* match)
{
    SimulateMatch(match, UserResultOverrides::FromLocalData());
}

void MatchSimulation::SimulateRRLeague(Single::RRLeague& league)
{
    // One snapshot is handed over for the whole league, not one read here per match.
    SimulateRRLeague(league, UserResultOverrides::FromLocalData());
}

} // namespace App
