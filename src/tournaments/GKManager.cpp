// The cup's progress: selection, set-up, the update after each user match,
// qualification and the move to the next stage.
#include "tournaments/GKManager.h"

#include "base/AppActions.h"
#include "base/AppConstants.h"
#include "base/DialogPresenter.h"
#include "base/JsonNesting.h"
#include "base/ScreenFlow.h"
#include "common/LanguageManager.h"
#include "engine/tasks/Awaitables.h"
#include "persistence/ExtendedPrefs.h"
#include "tournaments/MatchSession.h"
#include "tournaments/MatchSimulation.h"
#include "tournaments/ModeManager.h"
#include "tournaments/TeamShuffle.h"
#include "tournaments/TournamentData.h"
#include "tournaments/TournamentPrefs.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace App::Single {
namespace {

// Takes a cup from selection to its end. IEInitLeague fills the groups, SetTeam places the user
// and opens round 1, and IEUpdate then runs after each user match to simulate the other matches,
// qualify teams or draw the next round. Stage and round move separately: IEQualify decides and
// shows the result, AdvanceNextStage moves the stage, and the following IEUpdate draws the round
// for it. The current match list is shared with the cup's round, so a result is seen by both.
std::string BoolText(bool value)
{
    return value ? "True" : "False";
}

} // namespace

GKManager::LeagueList GKManager::LoadLeagues()
{
    LeagueList leagues;
    // Each cup is moved into its own shared object; the custom cups are appended after these.
    for (GKLeague& cup : TournamentData::LoadGKLeagues())
        leagues.push_back(std::make_shared<GKLeague>(std::move(cup)));
    LoadCustomLeagues(leagues);
    return leagues;
}

void GKManager::LoadCustomLeagues(LeagueList& leagues)
{
    std::vector<std::string> ids;
    try {
        JsonNesting::Parse(TournamentPrefs::CustomLeagueIdsSGK()).get_to(ids);
    } catch (const std::exception& e) {
        // An empty setting is the usual case: no custom cups.
        if (!TournamentPrefs::CustomLeagueIdsSGK().empty())
            Debug::LogError(std::string("ex=") + e.what());
        // Nothing is used from a list that failed to read.
        ids.clear();
    }
    for (const std::string& id : ids) {
        if (id.empty())
            continue;
        std::string text = Legacy::ExtendedPrefs::GetString(ModeManager::GetSavedLeagueDataPrefix() + id, "");
        // The second key is read only when the first one holds nothing.
        if (text.empty())
            text = Legacy::ExtendedPrefs::GetString(ModeManager::GetSavedCustomLeagueDataPrefix() + id, "");
        std::string error;
        auto cup = GKLeague::Parse(text, error);
        // One bad cup is skipped and the rest still load. A cup without an Id is turned down as
        // well.
        if (!cup || cup->Id.empty()) {
            Debug::LogError("[LoadCustomLeagues] custom cup " + id + " cannot be read: " + error, this);
            continue;
        }
        leagues.push_back(std::make_shared<GKLeague>(std::move(*cup)));
    }
}

engine::Task GKManager::IEInitLeague()
{
    if (!_curLeague)
        co_return;
    // The number of groups selects the rounds. Replacing them drops every earlier draw and makes
    // older GKRound pointers invalid.
    _curLeague->Rounds = TournamentData::LoadGKRounds(static_cast<int>(_curLeague->Groups.size()));
    TeamList teams = MatchSimulation::GetTeamsFromData(AppConstants::NATION_TEAMS_DATA_PATH);
    if (teams.empty()) {
        // Reading again next frame would not change a shipped file.
        Debug::LogError("[IEInitLeague] no teams to build the cup from", this);
        co_return;
    }
    for (GKGroup& group : _curLeague->Groups) {
        group.Teams.clear();
        // Setting up the same cup again must not keep the user's earlier choice.
        group.IsUser = false;
        for (const std::string& id : group.TeamIds) {
            auto it = std::find_if(teams.begin(), teams.end(), [&](const TeamPtr& t) { return t->Id == id; });
            if (it != teams.end())
                group.Teams.push_back(*it);
            else
                Debug::LogError("[IEInitLeague] cup " + _curLeague->Id + " names unknown team " + id, this);
        }
    }
    // No round is current until SetTeam has placed the user.
    _curLeague->CurRoundId = 0;
    _curLeague->LastStage = Stage::Group;
}

void GKManager::SetTeam(const GKGroup& group, const Team& team)
{
    if (!_curLeague)
        return;
    // Looked up by name, so the caller may pass a copy; the changes go to the cup's own group.
    auto g = std::find_if(_curLeague->Groups.begin(), _curLeague->Groups.end(),
                          [&](const GKGroup& candidate) { return candidate.Name == group.Name; });
    if (g == _curLeague->Groups.end()) {
        Debug::LogError("[SetTeam] no group " + group.Name, this);
        return;
    }
    g->IsUser = true;
    auto t = std::find_if(g->Teams.begin(), g->Teams.end(), [&](const TeamPtr& c) { return c->Id == team.Id; });
    if (t == g->Teams.end()) {
        Debug::LogError("[SetTeam] no team " + team.Id + " in group " + group.Name, this);
        return;
    }
    (*t)->IsUser = true;
    // Held here because erase invalidates the iterator. Choosing C from A, B, C, D gives C, A, B,
    // D, so the user meets A, B and D in rounds 1 to 3.
    TeamPtr user = *t;
    g->Teams.erase(t);
    g->Teams.insert(g->Teams.begin(), user);
    // Set last, since the draw of round 1 needs the user in front.
    _curLeague->CurRoundId = 1;
}

MatchPtr GKManager::GetUserMatch() const
{
    if (!_curMatches)
        return nullptr;
    auto it = std::find_if(_curMatches->begin(), _curMatches->end(), [](const MatchPtr& m) { return m->HasUser(); });
    return it == _curMatches->end() ? nullptr : *it;
}

void GKManager::SetCurMatch(const MatchPtr& match)
{
    _curMatch = match;
    // Both places are written, because CurMatch reads from the session whenever there is one.
    if (MatchSession* app = MatchSession::Find())
        app->CurMatch = match;
}

MatchPtr GKManager::CurMatch() const
{
    // The session's match wins even when it is null; the own field serves only without a session.
    if (MatchSession* app = MatchSession::Find())
        return app->CurMatch;
    return _curMatch;
}

void GKManager::ApplyFormat(int teamCount)
{
    struct CupFormat {
        int teams;
        bool canPlayoffs;
        bool roundOf16;
        bool withoutQuarterFinals; // only the smallest cup; the others leave the flag as it is
    };
    // The flags follow from how many teams leave the groups. 8 teams make 2 groups and 4
    // qualifiers, so semi-finals come next; 16 teams make 4 groups and 8 qualifiers, so
    // quarter-finals; 32 teams make 8 groups and 16 qualifiers, so the round of 16. With 12 or 24
    // teams the top two give only 6 or 12, and play-off teams fill the gap. Other counts change
    // nothing.
    static constexpr CupFormat FORMATS[] = {
        {8, false, false, true},
        {12, true, false, false},
        {16, false, false, false},
        {24, true, true, false},
        {32, false, true, false},
    };
    for (const CupFormat& format : FORMATS) {
        if (format.teams != teamCount)
            continue;
        _curLeague->CanPlayoffs = format.canPlayoffs;
        _isRO16Available = format.roundOf16;
        if (format.withoutQuarterFinals)
            _isQuarterFinalsAvailable = false;
        return;
    }
}

engine::Task GKManager::IEUpdate()
{
    if (!_curLeague) {
        Debug::LogError("[IEUpdate] no cup selected", this);
        co_return;
    }
    GKLeague& cup = *_curLeague;
    Debug::LogTrace("[IEUpdate] _curLeague.FlagFirstUpdate=" + BoolText(cup.FlagFirstUpdate));

    FirstUpdate first = FirstUpdate::Again;
    co_await IERestoreOnFirstUpdate(first);
    // Leaves before the draw and before SaveGame is raised, so nothing is built on a cup that
    // could not be read.
    if (first == FirstUpdate::Unreadable)
        co_return;
    // Must come before the stage is tested below, because a restored cup brings its own stage.
    TakeOverFirstUpdate(first);

    if (!_curMatches || _curMatches->empty())
        _curMatches = cup.GetCurMatches();
    SetCurMatch(GetUserMatch());
    // Repeated on each update because CanPlayoffs is not stored and a restored cup needs it again.
    ApplyFormat(static_cast<int>(cup.GetTeams().size()));

    const MatchPtr userMatch = CurMatch();
    Debug::Log(std::string("[IEUpdate] _curStage=") + std::string(ToString(_curStage)));
    Debug::Log("[IEUpdate] AppManager.Ins.CurMatch=" + (userMatch ? userMatch->ToString() : std::string("null")));
    if (!userMatch) {
        Debug::LogError("[IEUpdate] the current round has no match of the user", this);
    } else if (userMatch->IsDone) {
        // The stage decides, not the round: after AdvanceNextStage has left the groups, CurRoundId
        // is still 3 and the knock-out path has to take over.
        if (_curStage == Stage::Group)
            co_await IEAfterGroupMatch();
        else
            co_await IEAfterKnockOutMatch();
    }
    AppActions::SaveGame().Raise();
}

void GKManager::TakeOverFirstUpdate(FirstUpdate first)
{
    GKLeague& cup = *_curLeague;
    // Read before this update marks any round as done. Later, IsDone could no longer tell a cup
    // finished earlier from one being won now. Further updates keep the value.
    if (first != FirstUpdate::Again)
        _finishedWhenRestored = first == FirstUpdate::Restored && cup.IsDone();
    if (first == FirstUpdate::Restored) {
        _curStage = cup.LastStage;
        _curStageIndex = static_cast<int>(cup.LastStage);
        // The winners of a knock-out round are not stored, so the next knock-out update has to
        // work them out again.
        _flagInitLeagueBySavedData = true;
    } else if (first == FirstUpdate::Fresh) {
        cup.LastStage = _curStage;
    }
}

void GKManager::NextRound()
{
    // The step comes first, because GetCurMatches draws for the round CurRoundId names.
    ++_curLeague->CurRoundId;
    _curMatches = _curLeague->GetCurMatches();
    SetCurMatch(GetUserMatch());
}

engine::Task GKManager::IEAfterGroupMatch()
{
    GKLeague& cup = *_curLeague;
    if (GKRound* round = cup.GetCurRound())
        round->IsDone = true;
    // A group round has two matches and the user's is already played, so at most one is left.
    // After a restore it may be done too.
    auto other = std::find_if(_curMatches->begin(), _curMatches->end(), [](const MatchPtr& m) { return !m->IsDone; });
    if (other != _curMatches->end())
        MatchSimulation::SimulateMatch(other->get());
    // CurRoundId stays at 3 after qualifying; IEAfterKnockOutMatch recognises the step out of the
    // groups by that.
    if (cup.CurRoundId == GKLeague::GROUP_ROUND_COUNT)
        co_await IEQualify();
    else
        NextRound();
}

engine::Task GKManager::IEAfterKnockOutMatch()
{
    GKLeague& cup = *_curLeague;
    if (GKRound* round = cup.GetCurRound())
        round->IsDone = true;
    if (cup.CurRoundId == GKLeague::GROUP_ROUND_COUNT) {
        // First update after leaving the groups: the cross draw.
        NextRound();
        for (const TeamPtr& team : cup.QualifiedTeams)
            team->Reset();
        co_return;
    }
    const bool unfinished =
        std::any_of(_curMatches->begin(), _curMatches->end(), [](const MatchPtr& m) { return !m->IsDone; });
    // A knock-out round normally takes two updates. The first simulates the open matches and
    // qualifies the winners; the second, with all matches done, goes on to the next round. A
    // restored round repeats the first step even when complete, to rebuild QualifiedTeams.
    if (unfinished || _flagInitLeagueBySavedData) {
        _flagInitLeagueBySavedData = false;
        for (const MatchPtr& match : *_curMatches) {
            if (match->IsDone)
                continue;
            MatchSimulation::SimulateMatch(match.get());
            // One match a frame, so a large round does not hold up the screen.
            co_await engine::NextFrame{};
        }
        co_await IEQualify();
        co_return;
    }
    // The final is a single match, so once the user has played it nothing is unfinished and the
    // branch above is passed by. It still has to be qualified here.
    if (cup.CurRoundId == static_cast<int>(cup.Rounds.size())) {
        co_await IEQualify();
        co_return;
    }
    NextRound();
    // Reset only after NextRound, which has just paired these teams.
    for (const TeamPtr& team : cup.QualifiedTeams)
        team->Reset();
}

engine::Task GKManager::IEQualify()
{
    GKLeague& cup = *_curLeague;
    const TeamPtr user = cup.GetUserTeam();
    if (_curStage == Stage::Group) {
        // A restored group stage can come through here again, so the old places must go first.
        cup.PlayoffTeams.clear();
        TeamList temp;
        for (GKGroup& group : cup.Groups) {
            // This also orders the group's teams, and the cross draw takes the first two from that
            // order.
            group.Qualify(cup.CanPlayoffs);
            if (cup.CanPlayoffs) {
                // Each group drawn by lot offers its third team. The user's group offers one only
                // when the user is third.
                auto it = std::find_if(group.Teams.begin(), group.Teams.end(),
                                       [](const TeamPtr& t) { return t->IsQualified && t->IsPlayoff; });
                if (it != group.Teams.end())
                    temp.push_back(*it);
            }
            co_await engine::NextFrame{};
        }
        Debug::Log("[IEQualify] MyTeam.IsQualified=" + BoolText(user && user->IsQualified));
        Debug::Log("[IEQualify] MyTeam.IsPlayoff=" + BoolText(user && user->IsPlayoff));
        if (cup.CanPlayoffs) {
            // A user in third place gets a play-off place before the lot, so the shuffle cannot
            // leave them out.
            auto mine = std::find(temp.begin(), temp.end(), user);
            if (user && mine != temp.end()) {
                temp.erase(mine);
                cup.PlayoffTeams.push_back(user);
            }
            ShuffleTeams(temp);
            // With two places and the user in one, a single team is drawn. The place count must
            // not be below the teams already in, since the unsigned subtraction would wrap.
            const size_t wanted = static_cast<size_t>(PlayoffPlaceCount()) - cup.PlayoffTeams.size();
            for (size_t i = 0; i < wanted && i < temp.size(); ++i)
                cup.PlayoffTeams.push_back(temp[i]);
        }
        // True for a play-off place as well, because Qualify sets IsQualified along with
        // IsPlayoff.
        const bool qualified = user && user->IsQualified;
        if (qualified)
            FlagAdvance = true;
        else
            FlagFailedToAdvance = true;
        ShowQualificationDialog(qualified);
        co_await engine::NextFrame{};
        co_return;
    }

    if (cup.CanPlayoffs && !cup.PlayoffTeams.empty())
        cup.PlayoffTeams.clear();
    // Rebuilt in match order, which the next draw uses to pair neighbours.
    cup.QualifiedTeams.clear();
    for (const MatchPtr& match : *_curMatches) {
        TeamPtr winner = match->GetWinner();
        if (!winner) {
            // Only a forced debug result can leave a knock-out match level: nobody goes through.
            Debug::LogWarning("[IEQualify] knock-out match " + std::to_string(match->Id) + " has no winner", this);
            continue;
        }
        cup.QualifiedTeams.push_back(winner);
        Debug::Log("[IEQualify] Qualified teams item.Name=" + winner->Name);
    }
    // Compares pointers, so the matches must hold the cup's own Team objects, as RelinkMatchTeams
    // arranges. A cup without a user counts as not through.
    const bool through = user && std::find(cup.QualifiedTeams.begin(), cup.QualifiedTeams.end(), user) != cup.QualifiedTeams.end();
    if (through) {
        user->IsQualified = true;
        // All rounds are done only after the final. A cup already finished when restored must not
        // raise the reward a second time.
        if (cup.IsDone() && _finishedWhenRestored) {
            Debug::Log("[IEQualify] the cup was won and paid before the game stopped");
        } else if (cup.IsDone()) {
            Debug::Log("[IEQualify] You are the champion");
            // The reward and the save of the finished cup in one write: a
            // kill leaves both (and the cup is not paid again) or neither
            // (and the final is played again).
            Legacy::ExtendedPrefs::Batch batch;
            AppActions::ConpleteGKLeague().Raise();
            AppActions::SaveGame().Raise();
            batch.Commit();
        } else {
            FlagAdvance = true;
            ShowQualificationDialog(true);
        }
    } else {
        FlagFailedToAdvance = true;
        ShowQualificationDialog(false);
    }
    co_await engine::NextFrame{};
}

const std::string& GKManager::QualificationText(const Language& lang, Stage played, bool through)
{
    // A team going through reads about the round ahead, a team going out about the round just
    // played: after the quarter-finals that is the semi-finals text or the failed quarter-finals
    // text. The result refers into lang, which must outlive it.
    const std::string* text = nullptr;
    switch (played) {
    case Stage::Group: break;
    case Stage::RoundOf16:
        text = through ? &lang.MsgDialog_Qualification_QuarterFinals : &lang.MsgDialog_FailedToAdvance_RoundOf16;
        break;
    case Stage::QuarterFinals:
        text = through ? &lang.MsgDialog_Qualification_SemiFinals : &lang.MsgDialog_FailedToAdvance_QuarterFinals;
        break;
    case Stage::SemiFinals:
        text = through ? &lang.MsgDialog_Qualification_Final : &lang.MsgDialog_FailedToAdvance_SemiFinals;
        break;
    case Stage::Final:
    case Stage::End:
        text = through ? nullptr : &lang.MsgDialog_FailedToAdvance_Final;
        break;
    }
    // After the groups, and in a language file that lacks a round's text, the stage-less one.
    if (!text || text->empty())
        text = through ? &lang.MsgDialog_Qualification : &lang.MsgDialog_FailedToAdvance;
    return *text;
}

void GKManager::ShowQualificationDialog(bool qualified)
{
    DialogPresenter* gui = DialogPresenter::Find();
    if (!gui)
        return;
    std::string text;
    // Uses _curStage as the stage just played, so this has to run before AdvanceNextStage. Without
    // a language manager the message is empty.
    if (const LanguageManager* language = LanguageManager::Ins())
        text = QualificationText(language->CurLanguage(), _curStage, qualified);
    gui->PresentMessage(text);
}

void GKManager::AdvanceNextStage()
{
    // Taken before the index moves, as only the step out of the groups can skip stages.
    const bool leavingGroups = _curStageIndex == static_cast<int>(Stage::Group);
    ++_curStageIndex;
    // Relies on the flags from ApplyFormat and on the stages being numbered in playing order.
    // Leaving the groups, 32 teams move the index by 1, 16 teams by 2 and 8 teams by 3.
    if (leavingGroups && !_isRO16Available) {
        ++_curStageIndex;
        if (!_isQuarterFinalsAvailable)
            ++_curStageIndex;
    }
    _curStage = static_cast<Stage>(_curStageIndex);
    // LastStage is what a restored cup takes its stage from, so it has to follow each move.
    if (_curLeague)
        _curLeague->LastStage = _curStage;
    Debug::Log("[AdvanceNextStage] _curStageIndex=" + std::to_string(_curStageIndex) + " _curStage " +
               std::string(ToString(_curStage)));
}

} // namespace App::Single
