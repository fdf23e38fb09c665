// Cup queries, the draw of each round and the stored form of a cup.
#include "tournaments/GKLeague.h"

#include "base/Debug.h"
#include "engine/core/Random.h"
#include "tournaments/RecordFormat.h"

#include <algorithm>
#include <set>

namespace App::Single {

// Answers queries about a cup, draws the matches of its current round and turns the cup into text
// and back. GetCurMatches draws a round on the first request and keeps the list in the round, so
// later calls share the same Match objects. The draw depends on team order: the user must stand
// first in the group rounds, and qualification must have ordered the groups before the first
// knock-out draw. Loading goes through Parse, which checks the structure, and ParseSave, which
// also demands a cup in play.
bool GKLeague::IsDone() const
{
    // A cup without rounds counts as done too, because none_of is true for an empty list.
    bool done = std::none_of(Rounds.begin(), Rounds.end(), [](const GKRound& r) { return !r.IsDone; });
    if (done)
        Debug::LogSuccess("[IsDone] True");
    return done;
}

GKRound* GKLeague::GetCurRound()
{
    if (CurRoundId < 1 || CurRoundId > static_cast<int>(Rounds.size()))
        return nullptr;
    // The pointer goes into Rounds, so it dangles once Rounds is replaced, as AdoptSave does.
    return &Rounds[static_cast<size_t>(CurRoundId - 1)];
}

GKRound* GKLeague::GetRoundById(int roundId)
{
    auto it = std::find_if(Rounds.begin(), Rounds.end(), [roundId](const GKRound& r) { return r.Id == roundId; });
    return it == Rounds.end() ? nullptr : &*it;
}

GKGroup* GKLeague::GetUserGroup()
{
    auto it = std::find_if(Groups.begin(), Groups.end(), [](const GKGroup& g) { return g.IsUser; });
    return it == Groups.end() ? nullptr : &*it;
}

TeamPtr GKLeague::GetUserTeam()
{
    GKGroup* group = GetUserGroup();
    if (!group)
        return nullptr;
    auto it = std::find_if(group->Teams.begin(), group->Teams.end(), [](const TeamPtr& t) { return t->IsUser; });
    return it == group->Teams.end() ? nullptr : *it;
}

TeamList GKLeague::GetTeams() const
{
    TeamList teams;
    for (const GKGroup& group : Groups)
        teams.insert(teams.end(), group.Teams.begin(), group.Teams.end());
    return teams;
}

MatchList GKLeague::GetGroupMatchesByRound()
{
    MatchList matches;
    // Before the first round and in the knock-out rounds the result is empty.
    if (CurRoundId < 1 || CurRoundId > GROUP_ROUND_COUNT)
        return matches;
    for (int id = 1; id <= CurRoundId; ++id) {
        GKRound* round = GetRoundById(id);
        if (round && round->Matches)
            matches.insert(matches.end(), round->Matches->begin(), round->Matches->end());
    }
    return matches;
}

std::shared_ptr<MatchList> GKLeague::GetCurMatches()
{
    Debug::Log("[GetCurMatches] CurRoundId=" + std::to_string(CurRoundId));
    GKRound* round = GetCurRound();
    if (!round) {
        Debug::LogError("[GetCurMatches] no round at CurRoundId=" + std::to_string(CurRoundId), this);
        return std::make_shared<MatchList>();
    }
    // Null means not drawn yet. Drawing again would pick sides anew and use up more match ids, so
    // a stored list is reused.
    if (round->Matches)
        return round->Matches;
    auto matches = std::make_shared<MatchList>();
    if (CurRoundId <= GROUP_ROUND_COUNT)
        DrawGroupRound(*matches, CurRoundId);
    else
        DrawKnockOutRound(*matches);
    round->Matches = matches;
    return matches;
}

void GKLeague::DrawGroupRound(MatchList& matches, int roundId)
{
    // Only the user's group is drawn; the others are decided at qualification.
    GKGroup* group = GetUserGroup();
    if (!group || group->Teams.size() != 4 || !group->Teams[0]->IsUser) {
        Debug::LogError("[GetCurMatches] the user's group is not four teams with the user first", this);
        return;
    }
    // A copy, because the erasing below must not take teams out of the group.
    TeamList t = group->Teams;
    const TeamPtr user = t[0];
    // Needs roundId from 1 to 3. With the user at index 0, round 2 gives the user t[2] and leaves
    // t[1] against t[3], so after three rounds each pair has met once.
    const TeamPtr oppo = t[static_cast<size_t>(roundId)];
    const bool oppoAtHome = engine::Random::Range(0, 2) == 1;
    matches.push_back(oppoAtHome ? std::make_shared<Match>(_matchIndex++, oppo, user, true)
                                 : std::make_shared<Match>(_matchIndex++, user, oppo, true));
    std::erase(t, user);
    std::erase(t, oppo);
    matches.push_back(std::make_shared<Match>(_matchIndex++, t[0], t[1], true));
}

void GKLeague::DrawKnockOutRound(MatchList& matches)
{
    auto pairUp = [&](const TeamList& teams) {
        // With an odd number of teams the last one gets no match.
        for (size_t i = 0; i + 1 < teams.size(); i += 2)
            matches.push_back(std::make_shared<Match>(_matchIndex++, teams[i], teams[i + 1], false));
    };
    // Winners of the previous knock-out round, in match order, so the winners of its first two
    // matches meet. The list must be empty for the first knock-out round, or the cross draw below
    // is skipped.
    if (!QualifiedTeams.empty()) {
        pairUp(QualifiedTeams);
        return;
    }
    // Cross matches: each group winner meets the runner-up of the next group.
    const size_t n = Groups.size();
    for (size_t i = 0; i < n; ++i) {
        const GKGroup& home = Groups[i];
        // The modulo closes the circle: with four groups, 0 meets 1, 1 meets 2, 2 meets 3 and 3
        // meets 0. Teams[0] and Teams[1] are the top two only after GKGroup::Qualify has run.
        const GKGroup& away = Groups[(i + 1) % n];
        if (home.Teams.size() < 2 || away.Teams.size() < 2) {
            Debug::LogError("[GetCurMatches] group " + home.Name + " or " + away.Name + " has no runner-up", this);
            continue;
        }
        matches.push_back(std::make_shared<Match>(_matchIndex++, home.Teams[0], away.Teams[1], false));
    }
    if (CanPlayoffs)
        pairUp(PlayoffTeams);
}

void GKLeague::Save()
{
    WriteSave();
    // After the write: the first stored copy still says it was never played.
    IsPlayed = true;
    Debug::LogSuccess("[Save] Id=" + Id);
}

bool GKLeague::AdoptSave(const std::string& text, std::string& error)
{
    // Parsed into a separate cup first, so a text that cannot be read leaves this one unchanged.
    std::optional<GKLeague> saved = ParseSave(text, error);
    if (!saved)
        return false;
    AdoptSharedMembers(*saved);
    Groups = std::move(saved->Groups);
    Rounds = std::move(saved->Rounds);
    CurRoundId = saved->CurRoundId;
    LastStage = saved->LastStage;
    _matchIndex = saved->_matchIndex;
    return true;
}

void GKLeague::DeleteSavedData()
{
    DeleteSavedKeys();
    // The teams in memory go too; IEInitLeague in the manager fills the groups again from TeamIds.
    for (GKGroup& group : Groups)
        group.Teams.clear();
    Debug::LogSuccess("[DeleteSavedData] Id=" + Id);
}

bool GKLeague::IsReadableSave(const std::string& text, std::string& error) const
{
    return ParseSave(text, error).has_value();
}

std::optional<GKLeague> GKLeague::ParseSave(const std::string& text, std::string& error)
{
    // Parse also accepts a cup that has not started, with CurRoundId 0 and no user; the checks
    // below turn that down.
    auto saved = Parse(text, error);
    if (!saved)
        return std::nullopt;
    // A save is made during play: it has rounds, a current one and the user.
    if (saved->Rounds.empty() || saved->CurRoundId < 1) {
        error = "no round being played";
        return std::nullopt;
    }
    if (!saved->GetUserTeam()) {
        error = "no team of the user";
        return std::nullopt;
    }
    return saved;
}

std::string GKLeague::Serialize() const
{
    // About 320 bytes a team record, and a match holds two.
    size_t matches = 0;
    for (const GKRound& round : Rounds)
        matches += round.Matches ? round.Matches->size() : 0;
    // A size estimate: 32 teams and 2 drawn matches give 320 * (32 + 4) + 1024 = 12544 bytes.
    return RecordFormat::ToText(*this, 320 * (GetTeams().size() + 2 * matches) + 1024);
}

std::optional<GKLeague> GKLeague::Parse(const std::string& text, std::string& error)
{
    GKLeague league;
    if (!RecordFormat::TryFromText(text, league, error))
        return std::nullopt;
    // What the cup manager relies on: groups of four distinct teams, a
    // round to stand on, and at most one user group.
    std::set<std::string> ids;
    int userGroups = 0;
    for (const GKGroup& group : league.Groups) {
        // An empty group is valid, since Teams is filled only when the cup is set up.
        if (!group.Teams.empty() && group.Teams.size() != 4) {
            error = "group " + group.Name + " does not hold four teams";
            return std::nullopt;
        }
        for (const TeamPtr& team : group.Teams) {
            // One set serves all groups, so a team may not appear in two groups either.
            if (!ids.insert(team->Id).second) {
                error = "team " + team->Id + " appears twice";
                return std::nullopt;
            }
        }
        if (group.IsUser)
            ++userGroups;
    }
    if (userGroups > 1) {
        error = "more than one group holds the user";
        return std::nullopt;
    }
    // 0 stands for a cup not yet started; the upper bound keeps GetCurRound inside Rounds.
    if (league.CurRoundId < 0 || league.CurRoundId > static_cast<int>(league.Rounds.size())) {
        error = "CRI " + std::to_string(league.CurRoundId) + " is outside the rounds";
        return std::nullopt;
    }
    if (static_cast<int>(league.LastStage) < 0 || static_cast<int>(league.LastStage) > static_cast<int>(GKStage::End)) {
        error = "LasSta " + std::to_string(static_cast<int>(league.LastStage)) + " is not a stage";
        return std::nullopt;
    }
    for (const GKRound& round : league.Rounds) {
        if (!round.Matches)
            continue;
        for (const MatchPtr& match : *round.Matches) {
            if (!ids.count(match->TeamA->Id) || !ids.count(match->TeamB->Id)) {
                error = "match " + std::to_string(match->Id) + " names a team outside the groups";
                return std::nullopt;
            }
        }
    }
    // The counter is not stored, so it is worked out from the matches that were read.
    league._matchIndex = league.NextMatchIndexAfterLoad();
    return league;
}

int GKLeague::NextMatchIndexAfterLoad() const
{
    // Match ids stay unique across a restore.
    int next = 0;
    for (const GKRound& round : Rounds) {
        if (!round.Matches)
            continue;
        for (const MatchPtr& match : *round.Matches)
            next = std::max(next, match->Id + 1);
    }
    return next;
}

void GKLeague::RelinkMatchTeams()
{
    // Results and marks must land on the Team objects the groups hold, and the manager looks for
    // the user among the winners by pointer, not by Id. A separate copy in a match would break
    // both. A team whose Id is in no group keeps the object it has.
    const TeamList teams = GetTeams();
    auto find = [&teams](const TeamPtr& copy) {
        auto it = std::find_if(teams.begin(), teams.end(), [&](const TeamPtr& t) { return t->Id == copy->Id; });
        return it == teams.end() ? copy : *it;
    };
    for (GKRound& round : Rounds) {
        if (!round.Matches)
            continue;
        for (const MatchPtr& match : *round.Matches) {
            match->TeamA = find(match->TeamA);
            match->TeamB = find(match->TeamB);
        }
    }
}

int GKLeague::FinishedRoundCount() const
{
    return static_cast<int>(std::count_if(Rounds.begin(), Rounds.end(), [](const GKRound& r) { return r.IsDone; }));
}

} // namespace App::Single
