// Score generator, result bookkeeping, table order and team data reading.
#include "tournaments/MatchSimulation.h"

#include "base/Debug.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "tournaments/RRLeague.h"
#include "tournaments/RecordFormat.h"
#include "tournaments/TournamentData.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <utility>

namespace App {
namespace {

// Uniform integer in lo..hi, both ends included.
int Uniform(int lo, int hi)
{
    // Range leaves out its upper bound, hence the + 1: Uniform(1, 100) asks for Range(1, 101).
    return engine::Random::Range(lo, hi + 1);
}

std::optional<int> ParseGoals(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    int value = 0;
    // from_chars stops at the first character that is not part of a number, so "4x" yields 4 with
    // ptr short of the end. The ptr check below refuses that, and ec refuses an empty text or a
    // number too large for int.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// "user,opponent" as two goal counts; nothing when the text is not that.
std::optional<std::pair<int, int>> ParseOtherResult(std::string_view detail)
{
    auto comma = detail.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    auto u = ParseGoals(detail.substr(0, comma));
    // Takes everything after the first comma, so "4,1,2" fails because "1,2" is not a number.
    auto o = ParseGoals(detail.substr(comma + 1));
    if (!u || !o)
        return std::nullopt;
    return std::make_pair(*u, *o);
}

} // namespace

std::array<int, 2> MatchSimulation::SimulateGoal(const Match& match)
{
    // The ranges below are built for levels 1 to 5: a higher level plays as 5, and a missing team
    // as 1.
    const int la = std::clamp(match.TeamA ? match.TeamA->Level : 1, 1, 5);
    const int lb = std::clamp(match.TeamB ? match.TeamB->Level : 1, 1, 5);
    int a = 0;
    int b = 0;
    if (Uniform(1, 100) <= 20) {
        // An open result: the levels play no part.
        a = Uniform(0, 5);
        b = Uniform(0, 5);
    } else {
        // Each side draws from eight equally likely values, and the clamp piles the outliers on
        // the ends. Level 1 draws -4..3, so five of eight draws give 0 goals; level 5 draws 0..7,
        // so three of eight give 5.
        a = std::clamp(Uniform(la - 5, la + 2), 0, 5);
        b = std::clamp(Uniform(lb - 5, lb + 2), 0, 5);
    }
    // Caps the margin at three by lowering the winner's goals: 5-0 becomes 3-0 and 5-1 becomes
    // 4-1.
    if (a - b >= 4)
        a = b + 3;
    else if (b - a >= 4)
        b = a + 3;
    // The drawn score is replaced, not extended: a 2-2 that must have a winner may come out as 5-4
    // or 5-6.
    if (a == b && !match.CanDraw)
        DecideSuddenDeath(a, b);
    return {a, b};
}

void MatchSimulation::DecideSuddenDeath(int& a, int& b)
{
    // Weighted draw: t falls into one of ten bands as wide as their weights. With t = 100 the
    // running sum passes 80, stops at 126, and w is 6. The 216 must stay equal to the sum of
    // SUDDEN_DEATH_WEIGHTS, or the chances shift.
    const int t = Uniform(1, 216);
    int sum = 0;
    int w = SUDDEN_DEATH_MIN_GOALS + static_cast<int>(SUDDEN_DEATH_WEIGHTS.size()) - 1;
    for (size_t i = 0; i < SUDDEN_DEATH_WEIGHTS.size(); ++i) {
        sum += SUDDEN_DEATH_WEIGHTS[i];
        if (sum >= t) {
            w = SUDDEN_DEATH_MIN_GOALS + static_cast<int>(i);
            break;
        }
    }
    a = w;
    // One goal either way with equal chance, so the result is never level and the team levels play
    // no part.
    b = Uniform(0, 1) == 0 ? w - 1 : w + 1;
}

void MatchSimulation::SimulateMatch(Match* match, const UserResultOverrides& overrides)
{
    if (!match)
        return;
    auto [x, y] = SimulateGoal(*match);
    if (match->HasUser()) {
        const bool userIsA = match->TeamA->IsUser;
        // References into x and y: the overrides can speak of user and opponent while x stays
        // TeamA's goals and y TeamB's.
        int& user = userIsA ? x : y;
        int& oppo = userIsA ? y : x;
        // The first switch that is set decides; the later ones are then ignored. A simulated
        // result that already fits is kept, a lost 1-3 is turned round to 3-1, and a level 2-2
        // becomes 3-2.
        if (overrides.AlwaysWin) {
            if (user < oppo)
                std::swap(user, oppo);
            else if (user == oppo)
                ++user;
        } else if (overrides.AlwaysDraw) {
            // Works whichever side is the user's, and does not consult CanDraw.
            y = x;
        } else if (overrides.AlwaysLose) {
            if (user > oppo)
                std::swap(user, oppo);
            else if (user == oppo)
                ++oppo;
        } else if (overrides.UsingOtherResult) {
            if (auto fixed = ParseOtherResult(overrides.OtherResultDetail)) {
                user = fixed->first;
                oppo = fixed->second;
            } else {
                Debug::LogWarning("[SimulateMatch] Debug_IsUsingOtherResultDetail is not \"user,opponent\": \"" +
                                  overrides.OtherResultDetail + "\"; the simulated result stands");
            }
        }
    }
    match->GoalA = x;
    match->GoalB = y;
    // The goals must be stored first, because the bookkeeping reads them from the match.
    IncreaseTeamStats(*match);
}

// Both teams must be set and the goals final. The totals are added to, so a second call for the
// same match would count it twice; SimulateRRLeague skips finished rounds for this reason.
void MatchSimulation::IncreaseTeamStats(Match& match)
{
    Team& a = *match.TeamA;
    Team& b = *match.TeamB;
    a.F += match.GoalA;
    a.A += match.GoalB;
    b.F += match.GoalB;
    b.A += match.GoalA;
    if (match.GoalA > match.GoalB) {
        ++a.WinCount;
        ++b.LoseCount;
    } else if (match.GoalB > match.GoalA) {
        ++b.WinCount;
        ++a.LoseCount;
    } else {
        ++a.DrawCount;
        ++b.DrawCount;
    }
    match.IsDone = true;
}

TeamList MatchSimulation::SortTeamsByPoint(const TeamList& teams)
{
    // Copies the pointers, not the teams: the caller's list keeps its order, but both lists share
    // the same Team objects. Teams level on all three criteria stay in the order they came in.
    TeamList sorted = teams;
    std::stable_sort(sorted.begin(), sorted.end(), [](const TeamPtr& l, const TeamPtr& r) {
        if (l->PointCount() != r->PointCount())
            return l->PointCount() > r->PointCount();
        if (l->GDCount() != r->GDCount())
            return l->GDCount() > r->GDCount();
        return l->F > r->F;
    });
    return sorted;
}

void MatchSimulation::SortRRLeagueTeams(Single::RRLeague& league)
{
    league.Teams = SortTeamsByPoint(league.Teams);
    int position = 1;
    for (const TeamPtr& team : league.Teams) {
        // The old position moves to PrePos before CurPos is overwritten. Call this once per round:
        // sorting again without new results makes PrePos equal to CurPos and loses the movement.
        team->PrePos = team->CurPos;
        team->CurPos = position++;
    }
}

std::string MatchSimulation::GetTeamsSnapshot(const TeamList& teams)
{
    std::string snapshot;
    for (const TeamPtr& team : teams) {
        // The "/" goes between teams only, so no team's own text may hold one; ParseTeams refuses
        // names that do.
        if (!snapshot.empty())
            snapshot += '/';
        snapshot += team->Copy();
    }
    return snapshot;
}

void MatchSimulation::SimulateRRLeague(Single::RRLeague& league, const UserResultOverrides& overrides)
{
    const size_t roundCount = league.Rounds.size();
    // Written as i + 1 < roundCount because roundCount - 1 would wrap around for an empty league.
    // With no round or a single one nothing is played.
    for (size_t i = 0; i + 1 < roundCount; ++i) {
        Single::RRRound& round = league.Rounds[i];
        if (round.IsDone)
            continue;
        for (const MatchPtr& match : round.Matches)
            SimulateMatch(match.get(), overrides);
        // Sort only after all matches of the round, and before the snapshot, so that the snapshot
        // is taken in that round's table order.
        SortRRLeagueTeams(league);
        round.IsDone = true;
        round.SnapshotTeams = GetTeamsSnapshot(league.Teams);
    }
}

TeamList MatchSimulation::GetTeamsFromData(std::string_view path)
{
    Debug::Log("[GetTeamsFromData] path=" + std::string(path));
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        Debug::LogError("[GetTeamsFromData] no team data at " + std::string(path));
        Single::TournamentData::ReportFault(path, "is missing or cannot be read");
        return {};
    }
    TeamList teams = ParseTeams(*text, path);
    if (teams.empty())
        Single::TournamentData::ReportFault(path, "has no usable team");
    return teams;
}

TeamList MatchSimulation::ParseTeams(std::string_view text, std::string_view source)
{
    const std::string where(source);
    TeamList teams;
    try {
        // One bad entry only reaches the callback and is skipped; a FormatError means the text as
        // a whole was refused, and the list comes back empty.
        teams = RecordFormat::ReadListLeniently<TeamPtr>(text, [&](size_t index, const std::string& why) {
            Debug::LogError("[GetTeamsFromData] " + where + ": team " + std::to_string(index) + " left out: " + why);
        });
    } catch (const FormatError& e) {
        Debug::LogError("[GetTeamsFromData] refused " + where + ": " + e.what());
        return {};
    }

    // A team the tables cannot show or find is left out; the rest still play.
    TeamList usable;
    usable.reserve(teams.size());
    std::set<std::string> ids;
    for (TeamPtr& team : teams) {
        std::string problem;
        // Only the first problem found is named. An Id is taken as soon as it is checked, so the
        // first team with it wins, and a team refused for its name still blocks later ones with
        // the same Id.
        if (team->Id.empty())
            problem = "has no Id";
        else if (!ids.insert(team->Id).second)
            problem = "repeats an Id";
        else if (team->Name.find_first_of("+/") != std::string::npos)
            problem = "has \"+\" or \"/\" in its name";
        if (!problem.empty()) {
            Debug::LogError("[GetTeamsFromData] " + where + ": team \"" + team->Name + "\" (" + team->Id + ") " +
                            problem + "; left out");
            continue;
        }
        // Leaves a null pointer behind in teams, which is not read again after this loop step.
        usable.push_back(std::move(team));
    }
    return usable;
}

} // namespace App
