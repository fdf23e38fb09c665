// The league's progress: selection, set-up and the update after each user match.
#include "tournaments/RRManager.h"

#include "base/AppActions.h"
#include "base/AppConstants.h"
#include "base/ScreenFlow.h"
#include "engine/tasks/Awaitables.h"
#include "persistence/ExtendedPrefs.h"
#include "tournaments/MatchSession.h"
#include "tournaments/MatchSimulation.h"
#include "tournaments/ModeManager.h"
#include "tournaments/TeamShuffle.h"
#include "tournaments/TournamentData.h"
#include "tournaments/TournamentPrefs.h"

#include <algorithm>

namespace App::Single {

RRManager::LeagueList RRManager::LoadLeagues()
{
    LeagueList leagues;
    for (RRLeague& league : TournamentData::LoadRRLeagues())
        leagues.push_back(std::make_shared<RRLeague>(std::move(league)));
    return leagues;
}

engine::Task RRManager::IEInitLeague()
{
    // Set-up runs in a fixed order: collect the teams named by TeamIds, shuffle them, then build
    // the fixtures.
    Debug::LogTrace("[IEInitLeague]");
    if (!_curLeague)
        co_return;
    RRLeague& league = *_curLeague;
    std::vector<RRRound> plan = TournamentData::LoadRRRounds();
    TeamList teams = MatchSimulation::GetTeamsFromData(AppConstants::NATION_TEAMS_DATA_PATH);
    // Leaves before Teams is cleared, so a failed load does not empty the league.
    if (teams.empty()) {
        Debug::LogError("[IEInitLeague] no teams to build the league from", this);
        co_return;
    }
    league.Teams.clear();
    // An unknown id is logged and left out. The team count then falls short, for example 19 teams
    // for 20 letters, and BuildFixtures refuses the plan.
    for (const std::string& id : league.TeamIds) {
        auto it = std::find_if(teams.begin(), teams.end(), [&](const TeamPtr& t) { return t->Id == id; });
        if (it != teams.end())
            league.Teams.push_back(*it);
        else
            Debug::LogError("[IEInitLeague] league " + league.Id + " names unknown team " + id, this);
    }
    // Must come before BuildFixtures, which deals the letters by position: the shuffle decides who
    // gets which fixtures.
    ShuffleTeams(league.Teams);
    // A refused plan is logged there and leaves the league with teams but no rounds.
    league.BuildFixtures(std::move(plan), ModeManager::RR_MAX_ROUND_COUNT);
    co_await engine::NextFrame{};
}

void RRManager::SetTeam(const Team& team)
{
    if (!_curLeague)
        return;
    // The flag goes on the league's own Team, which its matches share, not on the caller's object.
    // An id outside the league changes nothing.
    auto it = std::find_if(_curLeague->Teams.begin(), _curLeague->Teams.end(),
                           [&](const TeamPtr& t) { return t->Id == team.Id; });
    if (it != _curLeague->Teams.end())
        (*it)->IsUser = true;
}

RRRound* RRManager::GetRoundById(int id) const
{
    // Id 0 means no round. The pointer returned goes into the Rounds vector and dangles once that
    // is rebuilt or replaced.
    if (id == 0 || !_curLeague)
        return nullptr;
    auto it = std::find_if(_curLeague->Rounds.begin(), _curLeague->Rounds.end(),
                           [id](const RRRound& r) { return r.Id == id; });
    return it == _curLeague->Rounds.end() ? nullptr : &*it;
}

engine::Task RRManager::IEUpdate()
{
    Debug::LogTrace("[IEUpdate]");
    if (!_curLeague) {
        Debug::LogError("[IEUpdate] no league selected", this);
        co_return;
    }
    RRLeague& league = *_curLeague;
    FirstUpdate first = FirstUpdate::Again;
    // Has to precede the search for the current round, because adopting a save replaces Teams and
    // Rounds. After an unreadable save the update ends at once, so it does not reach the SaveGame
    // below.
    co_await IERestoreOnFirstUpdate(first);
    if (first == FirstUpdate::Unreadable)
        co_return;

    if (TournamentPrefs::IsLeagueSimulated() && _flagSim) {
        // Cleared before the wait, so an update that starts during that second does not simulate
        // again.
        _flagSim = false;
        MatchSimulation::SimulateRRLeague(league);
        co_await engine::WaitForSeconds{1.0};
    }

    // Rounds are played in list order, so the first unfinished one is current.
    auto round = std::find_if(league.Rounds.begin(), league.Rounds.end(), [](const RRRound& r) { return !r.IsDone; });
    if (round == league.Rounds.end()) {
        // A finished league's save outlives its end when the game stops
        // before the save goes: its reward went in with that save.
        if (first == FirstUpdate::Restored)
            Debug::Log("[IEUpdate] league " + league.Id + " was finished and paid before the game stopped");
        else
            Debug::LogError("[IEUpdate] league " + league.Id + " has no round left to play", this);
        co_return;
    }
    _curRound = &*round;
    // Taken before the round is complete, so until then it shows the table as the round began; it
    // is taken again after the sort below.
    _curRound->SnapshotTeams = MatchSimulation::GetTeamsSnapshot(league.Teams);

    auto mine = std::find_if(_curRound->Matches.begin(), _curRound->Matches.end(),
                             [](const MatchPtr& m) { return m->HasUser(); });
    MatchPtr userMatch = mine == _curRound->Matches.end() ? nullptr : *mine;
    // Set even when no match of the user was found, which clears the match of an earlier update.
    if (MatchSession* app = MatchSession::Find())
        app->CurMatch = userMatch;
    Debug::Log("[IEUpdate] _curRound.Id=" + std::to_string(_curRound->Id));

    // The same update serves both sides of a match. Before it is played, this block is skipped and
    // only the current match is set; afterwards the round is completed. The other results must be
    // in before the table is sorted, and the sort must precede the snapshot. Matches already done
    // keep their score.
    if (userMatch && userMatch->IsDone) {
        for (const MatchPtr& match : _curRound->Matches) {
            if (!match->IsDone)
                MatchSimulation::SimulateMatch(match.get());
        }
        MatchSimulation::SortRRLeagueTeams(league);
        _curRound->IsDone = true;
        _curRound->SnapshotTeams = MatchSimulation::GetTeamsSnapshot(league.Teams);
        FlagAdvance = true;
    }

    // The reward and the save of the finished league in one write.
    Legacy::ExtendedPrefs::Batch batch;
    // Can be true only in the update that completed the last round, since a league finished
    // earlier has returned above. That keeps the reward from being raised again.
    if (league.IsDone()) {
        TeamPtr user = league.GetUserTeam();
        // Position 0 is passed when the league has no team of the user.
        AppActions::CompleteRRLeague().Raise(user ? user->CurPos : 0);
    }
    // Raised on each update that gets this far, also when no round was completed, and before
    // Commit so that it belongs to the batch.
    AppActions::SaveGame().Raise();
    batch.Commit();
    co_await engine::NextFrame{};
}

} // namespace App::Single
