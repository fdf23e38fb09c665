// League fixtures from the letter plan, queries and the stored form.
#include "tournaments/RRLeague.h"

#include "base/Debug.h"
#include "tournaments/RecordFormat.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace App::Single {

namespace {

// Hashed on every lookup: the standard hash of a text makes small tables
// compare keys one by one instead, a library call per key.
struct IdHash {
    size_t operator()(std::string_view id) const noexcept { return std::hash<std::string_view> {}(id); }
};

} // namespace

// Teams are matched to letters by position, so their order must be final before the call. A first
// round of "AB CD" gives A to Teams[0], B to Teams[1], C to Teams[2] and D to Teams[3]. After a
// refusal Rounds is empty, but letters already dealt stay on the teams.
bool RRLeague::BuildFixtures(std::vector<RRRound> plan, int maxRoundCount)
{
    Rounds.clear();
    // The message is composed before this runs, so it can still quote a round that the clear
    // destroys.
    auto refuse = [this](const std::string& why) {
        Debug::LogError("[BuildFixtures] " + Id + ": " + why, this);
        Rounds.clear();
        return false;
    };
    if (plan.empty())
        return refuse("the fixture plan has no rounds");

    std::string letters;
    // The cast matters: isspace has undefined behaviour for a negative char.
    for (char c : plan.front().MatchesString) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            letters += c;
    }
    if (letters.size() != Teams.size())
        return refuse("the first round lists " + std::to_string(letters.size()) + " letters for " +
                      std::to_string(Teams.size()) + " teams");
    std::map<char, TeamPtr> byLetter;
    for (size_t i = 0; i < letters.size(); ++i) {
        // emplace keeps the first owner of a letter, so a team listed twice in the first round is
        // caught here.
        if (!byLetter.emplace(letters[i], Teams[i]).second)
            return refuse(std::string("letter ") + letters[i] + " is dealt twice");
        Teams[i]->Letter = std::string(1, letters[i]);
    }

    // A half plan gets its mirror; a plan that is already whole is used as it stands.
    const size_t n = plan.size();
    Rounds = std::move(plan);
    // With 19 rounds and a maximum of 38, the mirror adds rounds 20 to 38. The result is twice the
    // plan's length, not a filling up to the maximum.
    if (static_cast<int>(n) < maxRoundCount) {
        // Stops at the old size n so that added rounds are not mirrored again, and goes by index
        // because emplace_back can move the whole vector.
        for (size_t i = 0; i < n; ++i) {
            std::string mirrored;
            for (const std::string& pair : Rounds[i].Pairs()) {
                if (!mirrored.empty())
                    mirrored += ' ';
                // Reversing the two letters swaps home and away: "AB CD" in round 1 becomes "BA
                // DC" in round n + 1.
                mirrored += std::string(pair.rbegin(), pair.rend());
            }
            Rounds.emplace_back(static_cast<int>(n + i + 1), std::move(mirrored));
        }
    }

    // Match ids run on through the whole league: with ten matches a round, round 1 holds 0 to 9
    // and round 2 starts at 10.
    int k = 0;
    for (RRRound& round : Rounds) {
        round.Matches.clear();
        for (const std::string& pair : round.Pairs()) {
            // The length is tested before the letters are indexed. A malformed pair or an unknown
            // letter ends up as end(), and "AA" is caught by home == away.
            auto home = pair.size() == 2 ? byLetter.find(pair[0]) : byLetter.end();
            auto away = pair.size() == 2 ? byLetter.find(pair[1]) : byLetter.end();
            if (home == byLetter.end() || away == byLetter.end() || home == away)
                return refuse("round " + std::to_string(round.Id) + " has the pair \"" + pair + "\"");
            round.Matches.push_back(std::make_shared<Match>(k++, home->second, away->second, true));
        }
    }
    return true;
}

bool RRLeague::IsDone() const
{
    // An empty Rounds also counts as done, because none_of is true for an empty range.
    bool done = std::none_of(Rounds.begin(), Rounds.end(), [](const RRRound& r) { return !r.IsDone; });
    if (done)
        Debug::LogSuccess("[IsDone] True", this);
    return done;
}

void RRLeague::Save()
{
    WriteSave();
    Debug::LogSuccess("[Save] Id=" + Id);
}

bool RRLeague::AdoptSave(const std::string& text, std::string& error)
{
    // Parsed into a separate object first, so a text that is refused leaves this league as it was.
    std::optional<RRLeague> saved = ParseSave(text, error);
    if (!saved)
        return false;
    AdoptSharedMembers(*saved);
    Teams = std::move(saved->Teams);
    Rounds = std::move(saved->Rounds);
    return true;
}

void RRLeague::DeleteSaveData()
{
    DeleteSavedKeys();
    Debug::Log("[DeleteSaveData] Id=" + Id, this);
}

bool RRLeague::IsReadableSave(const std::string& text, std::string& error) const
{
    // Does the full parse and drops the result; this league does not change.
    return ParseSave(text, error).has_value();
}

std::optional<RRLeague> RRLeague::ParseSave(const std::string& text, std::string& error)
{
    auto saved = Parse(text, error);
    if (!saved)
        return std::nullopt;
    // A save is made during play: rounds with matches, and the user's team.
    if (saved->Rounds.empty() || !saved->GetUserTeam()) {
        error = "no rounds or no team of the user";
        return std::nullopt;
    }
    // RRManager::IEUpdate completes a round only through the user's match in it, so a round
    // without matches would hold up the league.
    for (const RRRound& round : saved->Rounds) {
        if (round.Matches.empty()) {
            error = "round " + std::to_string(round.Id) + " has no matches";
            return std::nullopt;
        }
    }
    return saved;
}

std::string RRLeague::Serialize() const
{
    size_t matches = 0;
    for (const RRRound& round : Rounds)
        matches += round.Matches.size();
    // Each match stores both teams in full. With 20 teams and 380 matches that is 780 team
    // records, so 780 * 320 + 1024 = 250624 bytes are reserved. It is only a hint; the text may
    // grow past it.
    return RecordFormat::ToText(*this, 320 * (Teams.size() + 2 * matches) + 1024);
}

std::optional<RRLeague> RRLeague::Parse(const std::string& text, std::string& error)
{
    RRLeague league;
    if (!RecordFormat::TryFromText(text, league, error))
        return std::nullopt;
    // Views of the teams' own ids (a loaded league checks 760 match teams).
    std::unordered_set<std::string_view, IdHash> ids;
    ids.reserve(league.Teams.size());
    for (const TeamPtr& team : league.Teams) {
        if (!ids.insert(team->Id).second) {
            error = "team " + team->Id + " appears twice";
            return std::nullopt;
        }
    }
    for (const RRRound& round : league.Rounds) {
        for (const MatchPtr& match : round.Matches) {
            // Both teams can be dereferenced unchecked, since RecordFormat fails on a match that
            // lacks either.
            if (!ids.count(match->TeamA->Id) || !ids.count(match->TeamB->Id)) {
                error = "match " + std::to_string(match->Id) + " names a team outside the league";
                return std::nullopt;
            }
        }
    }
    return league;
}

void RRLeague::RelinkMatchTeams()
{
    // Needed after a parse, when each match holds Team copies of its own and a result counted on a
    // copy would not reach the table. The map points at elements of Teams and its keys view their
    // ids, so Teams must not change while it is in use.
    std::unordered_map<std::string_view, const TeamPtr*, IdHash> byId;
    byId.reserve(Teams.size());
    for (const TeamPtr& team : Teams)
        byId.emplace(team->Id, &team);
    for (RRRound& round : Rounds) {
        for (const MatchPtr& match : round.Matches) {
            // A match team whose id is not in the league keeps the object it has.
            if (auto it = byId.find(match->TeamA->Id); it != byId.end())
                match->TeamA = *it->second;
            if (auto it = byId.find(match->TeamB->Id); it != byId.end())
                match->TeamB = *it->second;
        }
    }
}

TeamPtr RRLeague::GetUserTeam() const
{
    // Takes the first flagged team; null tells ParseSave that the save cannot be played on.
    auto it = std::find_if(Teams.begin(), Teams.end(), [](const TeamPtr& t) { return t->IsUser; });
    return it == Teams.end() ? nullptr : *it;
}

int RRLeague::FinishedRoundCount() const
{
    return static_cast<int>(std::count_if(Rounds.begin(), Rounds.end(), [](const RRRound& r) { return r.IsDone; }));
}

} // namespace App::Single
