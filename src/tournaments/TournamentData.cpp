// Shipped tournament files: parse strictly, check what the managers rely on.
#include "tournaments/TournamentData.h"

#include "base/AppConstants.h"
#include "base/Debug.h"
#include "engine/resources/Resources.h"
#include "tournaments/MatchSimulation.h"
#include "tournaments/RecordFormat.h"

#include <cctype>
#include <set>

namespace App::Single {
namespace {

// Turns the shipped JSON lists into checked cups, leagues and rounds. Each Load method hands its
// path and Parse method to LoadShipped, which reads the text and records a fault when nothing
// usable comes back. Cup and league lists are read entry by entry and lose only their bad entries,
// while round lists are accepted whole or not at all. Refusals go to the log and to a shared last
// reason, and the first fault stays in a static until ForgetFaults clears it.
constexpr const char* GK_LEAGUE_DATA_PATH = "Data/gk_leagues";
constexpr const char* GK_ROUNDS_DATA_PATH = "Data/gk_rounds_";
constexpr const char* RR_LEAGUE_DATA_PATH = "Data/rr_leagues";
constexpr const char* RR_ROUNDS_DATA_PATH = "Data/rr_rounds";

std::optional<DataFault>& Fault()
{
    static std::optional<DataFault> fault;
    return fault;
}

// The last refusal's reason, so a file with nothing usable can say why.
std::string& LastRefusal()
{
    static std::string why;
    return why;
}

// Each refusal overwrites the one before it, so a fault raised by LoadShipped quotes the last
// reason while the log keeps them all.
void Refuse(std::string_view source, const std::string& why)
{
    Debug::LogError("[TournamentData] refused " + std::string(source) + ": " + why);
    LastRefusal() = why;
}

// Parses a shipped file; reports it when it is missing or yields nothing.
template <class Parse>
auto LoadShipped(std::string_view path, Parse parse) -> decltype(parse(std::string_view()))
{
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        Refuse(path, "missing");
        TournamentData::ReportFault(path, "is missing or cannot be read");
        return {};
    }
    // Without this, a reason left by an earlier file could end up in this file's fault text.
    LastRefusal().clear();
    auto entries = parse(*text);
    // One surviving entry is enough to avoid a fault; the refused ones then show only in the log.
    if (entries.empty())
        TournamentData::ReportFault(path, "has nothing usable" + (LastRefusal().empty() ? "" : ": " + LastRefusal()));
    return entries;
}

// Each element read on its own; a broken one is refused with a log line.
template <class T>
bool ReadEntries(std::string_view text, std::string_view source, const char* what, std::vector<T>& out)
{
    // Two levels of failure: a bad element goes to the callback and reading goes on, while a
    // FormatError that escapes the reader gives up the list and returns false.
    try {
        out = RecordFormat::ReadListLeniently<T>(text, [&](size_t index, const std::string& why) {
            Refuse(source, std::string(what) + " " + std::to_string(index) + ": " + why);
        });
    } catch (const FormatError& e) {
        Refuse(source, e.what());
        return false;
    }
    return true;
}

// The whole list or nothing.
template <class T>
bool ReadAll(std::string_view text, std::string_view source, std::vector<T>& out)
{
    try {
        JsonReader r(text);
        RecordFormat::ReadList(r, out);
        r.End();
    } catch (const FormatError& e) {
        // Callers answer false with an empty list of their own, so whatever out holds by now is
        // never used.
        Refuse(source, e.what());
        return false;
    }
    return true;
}


} // namespace

// The 0 for other sizes doubles as the format test in CheckCupDefinition, so a new cup size has to
// be added here first.
int TournamentData::KnockOutRoundCount(int teamCount) noexcept
{
    switch (teamCount) {
    case 8: return 2;
    case 12:
    case 16: return 3;
    case 24:
    case 32: return 4;
    default: return 0;
    }
}

std::string TournamentData::CheckCupDefinition(const GKLeague& cup)
{
    if (cup.Id.empty())
        return "a cup has no Id";
    // Groups are counted as four teams each before their lists are checked below: 3 groups give 12
    // teams and pass, 5 give 20 and are refused.
    if (KnockOutRoundCount(static_cast<int>(cup.Groups.size()) * 4) == 0)
        return "cup " + cup.Id + " has " + std::to_string(cup.Groups.size()) + " groups, which is no cup format";
    // Both sets span the whole cup, so a team may appear in one group only and a group name may be
    // used once.
    std::set<std::string> ids;
    std::set<std::string> names;
    for (const GKGroup& group : cup.Groups) {
        if (!names.insert(group.Name).second)
            return "cup " + cup.Id + " names group " + group.Name + " twice";
        if (group.TeamIds.size() != 4)
            return "group " + group.Name + " of cup " + cup.Id + " does not list four teams";
        for (const std::string& id : group.TeamIds) {
            if (id.empty() || !ids.insert(id).second)
                return "cup " + cup.Id + " lists team \"" + id + "\" twice or empty";
        }
    }
    return {};
}

std::vector<GKLeague> TournamentData::LoadGKLeagues()
{
    return LoadShipped(GK_LEAGUE_DATA_PATH, [](std::string_view text) { return ParseGKLeagues(text, GK_LEAGUE_DATA_PATH); });
}

std::vector<GKLeague> TournamentData::ParseGKLeagues(std::string_view text, std::string_view source)
{
    std::vector<GKLeague> entries;
    if (!ReadEntries(text, source, "cup", entries))
        return {};
    std::vector<GKLeague> cups;
    std::set<std::string> ids;
    for (GKLeague& cup : entries) {
        std::string problem = CheckCupDefinition(cup);
        // The id is claimed only by a cup that passed its own check, so a broken cup does not
        // block a later sound one with the same id.
        if (problem.empty() && !ids.insert(cup.Id).second)
            problem = "cup id " + cup.Id + " is used twice";
        if (!problem.empty()) {
            Refuse(source, problem);
            continue;
        }
        // Play state never comes from the cup list.
        cup.Rounds.clear();
        cup.CurRoundId = 0;
        cup.LastStage = GKStage::Group;
        for (GKGroup& group : cup.Groups) {
            group.Teams.clear();
            group.IsUser = false;
        }
        cups.push_back(std::move(cup));
    }
    return cups;
}

std::vector<GKRound> TournamentData::LoadGKRounds(int groupCount)
{
    // The file is chosen by team count, not group count: 8 groups read "Data/gk_rounds_32".
    const int teamCount = 4 * groupCount;
    const std::string path = GK_ROUNDS_DATA_PATH + std::to_string(teamCount);
    return LoadShipped(path, [&](std::string_view text) { return ParseGKRounds(text, teamCount, path); });
}

std::vector<GKRound> TournamentData::ParseGKRounds(std::string_view text, int teamCount, std::string_view source)
{
    std::vector<GKRound> rounds;
    if (!ReadAll(text, source, rounds))
        return {};
    // A 16-team cup expects its group rounds plus 3 knock-out rounds. A list of another length is
    // refused as a whole, because the rounds form one schedule.
    const int expected = GKLeague::GROUP_ROUND_COUNT + KnockOutRoundCount(teamCount);
    if (static_cast<int>(rounds.size()) != expected) {
        Refuse(source, std::to_string(rounds.size()) + " rounds for a cup of " + std::to_string(teamCount) +
                           " teams, which plays " + std::to_string(expected));
        return {};
    }
    std::set<int> ids;
    for (GKRound& round : rounds) {
        if (!ids.insert(round.Id).second) {
            Refuse(source, "round id " + std::to_string(round.Id) + " is used twice");
            return {};
        }
        // Play state is reset here as it is for cups, so a loaded round always starts unplayed and
        // without matches.
        round.IsDone = false;
        round.Matches.reset();
    }
    // The group rounds must stand first and in order, with ids equal to index plus one. Knock-out
    // ids need only be unique. The length check above guarantees that these indexes exist.
    for (int id = 1; id <= GKLeague::GROUP_ROUND_COUNT; ++id) {
        if (rounds[static_cast<size_t>(id - 1)].Id != id) {
            Refuse(source, "the group rounds are not 1, 2, 3");
            return {};
        }
    }
    return rounds;
}

std::vector<RRLeague> TournamentData::LoadRRLeagues()
{
    return LoadShipped(RR_LEAGUE_DATA_PATH, [](std::string_view text) { return ParseRRLeagues(text, RR_LEAGUE_DATA_PATH); });
}

std::vector<RRLeague> TournamentData::ParseRRLeagues(std::string_view text, std::string_view source)
{
    std::vector<RRLeague> entries;
    if (!ReadEntries(text, source, "league", entries))
        return {};
    std::vector<RRLeague> leagues;
    std::set<std::string> leagueIds;
    for (RRLeague& league : entries) {
        // Holds the first problem found; the else-if chain and the problem.empty() test below keep
        // later checks from replacing it. The league id is claimed before the teams are checked,
        // so a league refused for its teams still holds its id against later entries.
        std::string problem;
        std::set<std::string> ids;
        if (league.Id.empty())
            problem = "a league has no Id";
        else if (!leagueIds.insert(league.Id).second)
            problem = "league id " + league.Id + " is used twice";
        else if (league.TeamIds.size() < 2 || league.TeamIds.size() % 2 != 0)
            problem = "league " + league.Id + " needs an even number of teams";
        for (const std::string& id : league.TeamIds) {
            if (problem.empty() && (id.empty() || !ids.insert(id).second))
                problem = "league " + league.Id + " lists team \"" + id + "\" twice or empty";
        }
        if (!problem.empty()) {
            Refuse(source, problem);
            continue;
        }
        league.Rounds.clear();
        league.Teams.clear();
        leagues.push_back(std::move(league));
    }
    return leagues;
}

std::vector<RRRound> TournamentData::LoadRRRounds()
{
    return LoadShipped(RR_ROUNDS_DATA_PATH, [](std::string_view text) { return ParseRRRounds(text, RR_ROUNDS_DATA_PATH); });
}

std::vector<RRRound> TournamentData::ParseRRRounds(std::string_view text, std::string_view source)
{
    std::vector<RRRound> rounds;
    if (!ReadAll(text, source, rounds))
        return {};
    // Has to come before rounds.front(), which is undefined on an empty vector.
    if (rounds.empty()) {
        Refuse(source, "no rounds");
        return {};
    }
    // Every round pairs each letter of the first round exactly once.
    std::set<char> letters;
    // The first round defines the alphabet: pairs "AB" and "CD" give A, B, C and D. It goes
    // through the loop below as well, so a malformed pair in it is still refused.
    for (const std::string& pair : rounds.front().Pairs())
        letters.insert(pair.begin(), pair.end());
    for (RRRound& round : rounds) {
        std::set<char> seen;
        for (const std::string& pair : round.Pairs()) {
            // The size test must stay first because it guards the indexing after it. The inserts
            // into seen fail on a letter already paired in this round, so "AB" followed by "AC" is
            // refused at A.
            bool ok = pair.size() == 2 && pair[0] != pair[1] && letters.count(pair[0]) && letters.count(pair[1]) &&
                      seen.insert(pair[0]).second && seen.insert(pair[1]).second;
            if (!ok) {
                Refuse(source, "round " + std::to_string(round.Id) + " has the pair \"" + pair + "\"");
                return {};
            }
        }
        // Every letter in seen is known to be in letters, so equal sizes mean equal sets.
        if (seen.size() != letters.size()) {
            Refuse(source, "round " + std::to_string(round.Id) + " leaves a team out");
            return {};
        }
        round.IsDone = false;
        round.Matches.clear();
        round.SnapshotTeams.clear();
    }
    return rounds;
}

void TournamentData::ReportFault(std::string_view file, std::string problem)
{
    // Later faults are dropped, so the reported one is the earliest since the last ForgetFaults.
    if (!Fault())
        Fault() = DataFault{std::string(file), std::move(problem)};
}

std::optional<DataFault> TournamentData::FirstFault()
{
    return Fault();
}

void TournamentData::ForgetFaults()
{
    Fault().reset();
}

// Runs the ordinary loaders for their fault reports and then looks up the team ids. It does not
// clear earlier faults, so one noted before the call is what it returns.
std::optional<DataFault> TournamentData::CheckShippedFiles()
{
    std::set<std::string> teamIds;
    for (const TeamPtr& team : MatchSimulation::GetTeamsFromData(AppConstants::NATION_TEAMS_DATA_PATH))
        teamIds.insert(team->Id);
    // Gives the first id missing from the team data, or an empty string. The two are distinct
    // because the parsers refuse empty team ids.
    auto unknownTeam = [&](const std::vector<std::string>& ids) -> std::string {
        for (const std::string& id : ids)
            if (!teamIds.count(id))
                return id;
        return {};
    };
    const auto cups = LoadGKLeagues();
    std::set<size_t> formats;
    for (const GKLeague& cup : cups) {
        // Cups with the same number of groups share a round file, so each size is loaded once.
        if (formats.insert(cup.Groups.size()).second)
            (void)LoadGKRounds(static_cast<int>(cup.Groups.size()));
        // With no team ids loaded every name would look unknown, so the lookup reports nothing in
        // that case; the league check below does the same.
        for (const GKGroup& group : cup.Groups)
            if (std::string id = unknownTeam(group.TeamIds); !id.empty() && !teamIds.empty())
                ReportFault(GK_LEAGUE_DATA_PATH, "names team " + id + ", which the team data does not have");
    }
    for (const RRLeague& league : LoadRRLeagues())
        if (std::string id = unknownTeam(league.TeamIds); !id.empty() && !teamIds.empty())
            ReportFault(RR_LEAGUE_DATA_PATH, "names team " + id + ", which the team data does not have");
    (void)LoadRRRounds();
    return FirstFault();
}

} // namespace App::Single
