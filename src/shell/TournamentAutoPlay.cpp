// Drives the tournament managers through the steps of the screen flow.
#include "shell/TournamentAutoPlay.h"

#include "base/AppActions.h"
#include "common/LanguageManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "screens/GUIManager.h"
#include "shell/AppManager.h"
#include "shell/SMManager.h"
#include "tournaments/GKManager.h"
#include "tournaments/MatchSimulation.h"
#include "tournaments/ModeManager.h"
#include "tournaments/RRManager.h"

#include <algorithm>

namespace App::Single {
namespace {

// Bounds the loops of PlayCup and PlayLeague, so a tournament that makes no progress ends in an
// error instead of looping for ever.
constexpr int MAX_STEPS = 400; // far more updates than any tournament takes

// Gives back the instance T already registers through Ins(); `name` matters only when a new object
// has to be created.
template <class T>
T* EnsureObject(const char* name)
{
    if (T* existing = T::Ins())
        return existing;
    return engine::GameObject::Create(name)->AddComponent<T>();
}

MatchPtr CurrentUserMatch()
{
    AppManager* app = AppManager::Ins();
    return app ? app->CurMatch : nullptr;
}

// The user's match as the match screen and the end-of-match step treat it.
void PlayUserMatch(Match& match)
{
    AppActions::StartMatch().Raise();
    MatchSimulation::SimulateMatch(&match);
    AppActions::EndMatch().Raise();
}

} // namespace

TournamentAutoPlay::TournamentAutoPlay(engine::Engine& engine)
    : _engine(engine)
{
}

void TournamentAutoPlay::Setup()
{
    EnsureObject<AppManager>("AppManager");
    // Tested apart from EnsureObject so that the initialising task runs only for a manager created
    // here, not for one the world already had.
    if (!LanguageManager::Ins()) {
        LanguageManager* language = EnsureObject<LanguageManager>("LanguageManager");
        RunToEnd(*language, language->IEInit());
    }
    EnsureObject<SMManager>("SMManager");
    EnsureObject<GUIManager>("GUIManager");
    EnsureObject<ModeManager>("ModeManager");
}

bool TournamentAutoPlay::RunToEnd(engine::Component& owner, engine::Task task, int maxFrames)
{
    engine::TaskHandle handle = owner.StartCoroutine(std::move(task));
    // Each pass ticks the whole engine, not just this task. A task already over after
    // StartCoroutine, or an empty handle, costs no tick and counts as ended. With maxFrames 2 the
    // engine ticks twice, and a task still running at the third check gives false.
    for (int frame = 0; handle && _engine.GetWorld().Tasks().IsRunning(handle); ++frame) {
        if (frame >= maxFrames)
            return false;
        _engine.Tick();
    }
    return true;
}

GKManager* TournamentAutoPlay::OpenCupList()
{
    Setup();
    ModeManager& mode = *ModeManager::Ins();
    mode.CurLeagueMode = ModeManager::LeagueMode::GK;
    SMManager::Ins()->ChangeSM(SMManager::SM::Leagues);
    mode.CreateGKManager();
    _engine.Tick(); // the old manager goes at the end of the frame, as the league list waits for
    // Read after the tick above, so the instance returned is the one present once the old manager
    // has gone.
    return GKManager::Ins();
}

bool TournamentAutoPlay::SetUpNewCup(GKManager& gk, GKLeague& cup, const std::string& teamId, std::string& error)
{
    // A new cup (or one whose save could not be read): set up, pick the team.
    if (!RunToEnd(gk, gk.IEInitLeague())) {
        error = "setting up the cup did not end";
        return false;
    }
    const GKGroup* group = nullptr;
    TeamPtr team;
    for (const GKGroup& g : cup.Groups) {
        for (const TeamPtr& t : g.Teams) {
            // `!team` keeps the first match, as the loops run on to the end. An empty teamId
            // accepts any team, which yields the first team of the first group that has one.
            if (!team && (teamId.empty() || t->Id == teamId)) {
                group = &g;
                team = t;
            }
        }
    }
    if (!team) {
        error = teamId.empty() ? "the cup has no teams" : "team \"" + teamId + "\" does not play in cup " + cup.Id;
        return false;
    }
    // `group` is assigned together with `team`, so the null check on the team covers both. The
    // group pointer refers into cup.Groups, which must not be resized between the search and this
    // call.
    gk.SetTeam(*group, *team);
    // Leaving the Teams state is what stops PlayCup from running this set-up again on its next
    // step.
    SMManager::Ins()->ChangeSM(SMManager::SM::GKSchedule);
    return true;
}

namespace {

// The group tables as the group stage ended, before knock-outs reset the records.
void KeepGroupTables(const GKLeague& cup, TournamentAutoPlay::CupOutcome& outcome)
{
    outcome.Groups.clear();
    for (const GKGroup& g : cup.Groups) {
        TournamentAutoPlay::GroupTable table{g.Name, {}};
        // The cup holds its teams by shared pointer, so keeping the pointer alone would let later
        // changes to the records show up in the stored table.
        for (const TeamPtr& t : g.Teams)
            table.Teams.push_back(std::make_shared<Team>(*t));
        outcome.Groups.push_back(std::move(table));
    }
}

// The cup is won, lost in the final, or the user went out.
void EndCup(const GKLeague& cup, TournamentAutoPlay::CupOutcome& outcome)
{
    // When the user went out before the cup was done, this block is skipped: Champion stays null
    // and UserWon stays false.
    if (cup.IsDone()) {
        const GKRound& final = cup.Rounds.back();
        // The last round decides the cup, and the winner of its first match is the champion; a
        // round without matches leaves the champion null.
        if (final.Matches && !final.Matches->empty())
            outcome.Champion = final.Matches->front()->GetWinner();
        outcome.UserWon = outcome.Champion && outcome.Champion->IsUser;
    }
    outcome.TeamCount = static_cast<int>(cup.GetTeams().size());
    AppActions::DeleteSavedGame().Raise();
    outcome.Finished = true;
}

// The user's match of the round, from the schedule to the match and back;
// `tournament` names the cup or league in the error.
bool PlayRoundMatch(SMManager& flow, SMManager::SM schedule, const char* tournament, std::string& error)
{
    MatchPtr match = CurrentUserMatch();
    // A match already done is refused as well, since playing it again would change a result the
    // tournament has counted or is about to count.
    if (!match || match->IsDone) {
        error = std::string("the ") + tournament + " offers no match to play";
        return false;
    }
    // The flow enters Match before the match events are raised and returns to the schedule
    // afterwards, so the caller's next update starts from the schedule state.
    flow.ChangeSM(SMManager::SM::Match);
    PlayUserMatch(*match);
    flow.ChangeSM(schedule);
    return true;
}

} // namespace

// Each step runs one manager update and then does what its result asks for: end the cup, move to
// the next stage or play the user's match. The flow state tells a new cup from a resumed one, as
// only a cup that lands on Teams is set up.
bool TournamentAutoPlay::PlayCup(const std::string& cupId, const std::string& teamId, CupOutcome& outcome,
                                 std::string& error, const Checkpoint& keepGoing)
{
    GKManager* gk = OpenCupList();
    std::shared_ptr<GKLeague> cup = gk ? gk->GetLeagueByID(cupId) : nullptr;
    if (!cup) {
        error = "no cup with id \"" + cupId + "\"";
        return false;
    }
    // Reset only once the cup is known, so an unknown id leaves the caller's outcome as it was.
    outcome = CupOutcome{};
    outcome.Cup = cup;
    ModeManager& mode = *ModeManager::Ins();
    if (!RunToEnd(mode, mode.IESelectLeague(cup, nullptr))) {
        error = "selecting the cup did not end";
        return false;
    }

    SMManager& flow = *SMManager::Ins();
    for (int step = 0; step < MAX_STEPS; ++step) {
        if (flow.CSM() == SMManager::SM::Teams && !SetUpNewCup(*gk, *cup, teamId, error))
            return false;
        // Taken before the update, so that it names the stage the update started from, whatever
        // stage the manager reports afterwards.
        const bool inGroups = gk->CurStage() == GKManager::Stage::Group;
        if (!RunToEnd(*gk, gk->IEUpdate())) {
            error = "a cup update did not end";
            return false;
        }
        // The update sent the flow back to team selection, so the next step sets the cup up again.
        // This uses up one of the MAX_STEPS like any other pass.
        if (flow.CSM() == SMManager::SM::Teams)
            continue;
        if (TeamPtr user = cup->GetUserTeam())
            outcome.UserTeamId = user->Id;
        // The tables are copied here because this is the last point before AdvanceNextStage or
        // EndCup runs.
        if (inGroups && (gk->FlagAdvance || gk->FlagFailedToAdvance))
            KeepGroupTables(*cup, outcome);
        if (cup->IsDone() || gk->FlagFailedToAdvance) {
            EndCup(*cup, outcome);
            return true;
        }
        const bool advancing = gk->FlagAdvance;
        // A stop counts as success but skips EndCup: Finished stays false and DeleteSavedGame is
        // not raised. TeamCount is therefore filled in here.
        if (keepGoing && !keepGoing(advancing)) {
            outcome.TeamCount = static_cast<int>(cup->GetTeams().size());
            return true;
        }
        if (advancing) {
            // The flag is lowered here because this loop does the advancing; the stage is then
            // processed by the IEUpdate of the next step.
            gk->FlagAdvance = false;
            gk->AdvanceNextStage();
        } else if (!PlayRoundMatch(flow, SMManager::SM::GKSchedule, "cup", error)) {
            return false;
        }
    }
    error = "the cup did not end";
    return false;
}

// Follows the same update loop as PlayCup, with the team set-up written inline. A league has no
// stage call to make: an advance is acknowledged by lowering the flag and updating again.
bool TournamentAutoPlay::PlayLeague(const std::string& leagueId, const std::string& teamId, LeagueOutcome& outcome,
                                    std::string& error, const Checkpoint& keepGoing)
{
    Setup();
    ModeManager& mode = *ModeManager::Ins();
    SMManager& flow = *SMManager::Ins();
    mode.CurLeagueMode = ModeManager::LeagueMode::RR;
    flow.ChangeSM(SMManager::SM::Leagues);
    mode.CreateRRManager();
    _engine.Tick(); // the old manager goes at the end of the frame, as the league list waits for
    RRManager* rr = RRManager::Ins();
    std::shared_ptr<RRLeague> league;
    if (rr) {
        auto it = std::find_if(rr->Leagues().begin(), rr->Leagues().end(), [&](const auto& l) { return l->Id == leagueId; });
        if (it != rr->Leagues().end())
            league = *it;
    }
    if (!league) {
        error = "no league with id \"" + leagueId + "\"";
        return false;
    }
    outcome = LeagueOutcome{};
    outcome.League = league;
    if (!RunToEnd(mode, mode.IESelectLeague(nullptr, league))) {
        error = "selecting the league did not end";
        return false;
    }

    for (int step = 0; step < MAX_STEPS; ++step) {
        if (flow.CSM() == SMManager::SM::Teams) {
            // An empty teamId picks the first listed team. If the league lists no teams, `wanted`
            // stays empty and the search below fails with the error.
            const std::string wanted = teamId.empty() && !league->TeamIds.empty() ? league->TeamIds.front() : teamId;
            if (std::find(league->TeamIds.begin(), league->TeamIds.end(), wanted) == league->TeamIds.end()) {
                error = "team \"" + teamId + "\" does not play in league " + leagueId;
                return false;
            }
            if (!RunToEnd(*rr, rr->IEInitLeague())) {
                error = "setting up the league did not end";
                return false;
            }
            // The set-up task can end without having produced any rounds, so its end alone does
            // not prove that there is a league to play.
            if (league->Rounds.empty()) {
                error = "league " + leagueId + " could not be set up";
                return false;
            }
            // Only the id is filled in; the other fields of this temporary team keep their
            // defaults.
            Team pick;
            pick.Id = wanted;
            rr->SetTeam(pick);
            flow.ChangeSM(SMManager::SM::RRSchedule);
        }
        if (!RunToEnd(*rr, rr->IEUpdate())) {
            error = "a league update did not end";
            return false;
        }
        if (flow.CSM() == SMManager::SM::Teams)
            continue;
        TeamPtr user = league->GetUserTeam();
        // Refreshed on each step, before the exits below, so a run stopped by a checkpoint still
        // reports the user's latest position.
        outcome.UserTeamId = user ? user->Id : std::string();
        outcome.UserPosition = user ? user->CurPos : 0;
        if (league->IsDone()) {
            AppActions::DeleteSavedGame().Raise();
            outcome.Finished = true;
            return true;
        }
        if (rr->FlagAdvance) {
            // Asked before the flag is lowered, so a stop here leaves the manager with its advance
            // still pending.
            if (keepGoing && !keepGoing(true))
                return true;
            rr->FlagAdvance = false;
            continue;
        }
        if (keepGoing && !keepGoing(false))
            return true;
        if (!PlayRoundMatch(flow, SMManager::SM::RRSchedule, "league", error))
            return false;
    }
    error = "the league did not end";
    return false;
}

} // namespace App::Single
