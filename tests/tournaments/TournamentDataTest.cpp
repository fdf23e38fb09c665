// The shipped tournament files are consistent, and broken ones are refused.
#include "engine/resources/Resources.h"
#include "support/LogCapture.h"
#include "tournaments/MatchSimulation.h"
#include "tournaments/TournamentData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <map>
#include <set>
#include <sstream>

namespace {

using App::Single::GKLeague;
using App::Single::RRLeague;
using App::Single::TournamentData;

// Looks teams up by Id. If an Id occurred twice the later team would replace the earlier one, so
// counts are checked on the plain list and not on this map.
std::map<std::string, App::TeamPtr> NationTeams()
{
    std::map<std::string, App::TeamPtr> byId;
    for (auto& team : App::MatchSimulation::GetTeamsFromData("Data/nation_teams"))
        byId[team->Id] = team;
    return byId;
}

// Counts the entries of the file without the loader's checks. Comparing this with the length of
// the loaded list shows whether the loader left an entry out; a file that cannot be read counts as
// 0.
size_t RawEntryCount(const char* path)
{
    auto text = engine::Resources::LoadText(path);
    return text ? nlohmann::json::parse(*text).size() : 0;
}

// Every required id names a tournament of the list, some are open, and
// following the requirements from any tournament ends at an open one.
template <class L>
void ExpectUnlockChain(const std::vector<L>& list)
{
    std::map<std::string, std::string> required;
    for (const L& l : list)
        required[l.Id] = l.RequiredLeagueId;
    int open = 0;
    for (const L& l : list) {
        if (l.RequiredLeagueId.empty()) {
            ++open;
            continue;
        }
        EXPECT_TRUE(required.count(l.RequiredLeagueId)) << l.Id << " requires " << l.RequiredLeagueId;
        std::string at = l.Id;
        // Without a cycle the walk takes fewer steps than there are tournaments: with three of
        // them, c to b to a is two steps. Reaching the list's size therefore proves a loop, and
        // the assertion also keeps the test from running forever. An unknown id reads as having no
        // requirement and ends the walk.
        for (size_t steps = 0; !required[at].empty(); ++steps) {
            ASSERT_LT(steps, list.size()) << "unlock cycle through " << l.Id;
            at = required[at];
        }
    }
    EXPECT_GE(open, 1);
    // At least one tournament has to be locked, or the chain would hold without testing anything.
    EXPECT_LT(open, static_cast<int>(list.size()));
}

TEST(TournamentData, NationTeamsAreRealSidesWithLevelsAndKits)
{
    auto teams = App::MatchSimulation::GetTeamsFromData("Data/nation_teams");
    ASSERT_GE(teams.size(), 64u);
    EXPECT_EQ(teams.size(), RawEntryCount("Data/nation_teams")); // none left out
    // White is missing here and allowed separately below. A name the colour table does not know
    // resolves to white without complaint, so a misspelt kit would only be noticed by this check.
    const std::set<std::string> table{"Blue", "BlueLight", "BlueBold", "Red", "RedBold",
                                      "Green", "GreenBold", "Gray", "Black", "Orange"};
    std::set<int> levels;
    std::map<std::string, int> colours;
    std::set<std::string> names;
    for (auto& t : teams) {
        EXPECT_EQ(t->Id.size(), 3u) << t->Id;
        // The cast matters because isupper is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        for (char c : t->Id)
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c))) << t->Id;
        EXPECT_FALSE(t->Region.empty()) << t->Id;
        EXPECT_TRUE(names.insert(t->Name).second) << t->Name;
        EXPECT_GE(t->Level, 1);
        EXPECT_LE(t->Level, 7);
        levels.insert(t->Level);
        EXPECT_TRUE(table.count(t->ColorStr) || t->ColorStr == "White") << t->Id << " " << t->ColorStr;
        ++colours[t->ColorStr];
    }
    // All levels lie between 1 and 7, so seven different ones mean that every level occurs.
    EXPECT_EQ(levels.size(), 7u);
    // Both kit clashes occur: a shared table colour, and two white kits.
    EXPECT_GE(colours["Red"], 2);
    EXPECT_GE(colours["White"], 2);
    // Black and Gray are two names for one colour, so they are counted together.
    EXPECT_GE(colours["Black"] + colours["Gray"], 2);
}

TEST(TournamentData, CupsCoverEveryFormatWithKnownTeamsAndHosts)
{
    auto teams = NationTeams();
    auto cups = TournamentData::LoadGKLeagues();
    ASSERT_GE(cups.size(), 8u);
    EXPECT_EQ(cups.size(), RawEntryCount("Data/gk_leagues"));
    std::set<int> formats;
    std::set<size_t> hostCounts;
    for (const GKLeague& cup : cups) {
        EXPECT_FALSE(cup.Name.empty());
        // Every group has four teams, so the group count alone gives the format, such as 6 groups
        // for 24 teams.
        const int teamCount = static_cast<int>(cup.Groups.size()) * 4;
        formats.insert(teamCount);
        for (auto& group : cup.Groups)
            for (auto& id : group.TeamIds)
                EXPECT_TRUE(teams.count(id)) << cup.Id << " lists unknown " << id;
        // Host is a comma-separated list of team ids. An empty one yields no entries and a count
        // of 0, which the set of allowed host counts below rejects.
        std::vector<std::string> hosts;
        std::stringstream in(cup.Host);
        for (std::string id; std::getline(in, id, ',');) {
            EXPECT_TRUE(teams.count(id)) << cup.Id << " hosted by unknown " << id;
            hosts.push_back(id);
        }
        hostCounts.insert(hosts.size());
        EXPECT_FALSE(TournamentData::LoadGKRounds(static_cast<int>(cup.Groups.size())).empty()) << cup.Id;
    }
    // Comparing whole sets works both ways: each format must occur in some cup, and no cup may
    // have another size.
    EXPECT_EQ(formats, (std::set<int>{8, 12, 16, 24, 32}));
    EXPECT_EQ(hostCounts, (std::set<size_t>{1, 2}));
    ExpectUnlockChain(cups);
}

TEST(TournamentData, CupRoundListsMatchTheirFormat)
{
    // Pairs of group count and round count. They fit three group rounds plus the knockout: 4
    // groups leave 8 teams, then 4, then 2, so 3 + 3 = 6 rounds.
    for (auto [groups, rounds] : {std::pair{2, 5}, std::pair{3, 6}, std::pair{4, 6}, std::pair{6, 7}, std::pair{8, 7}}) {
        auto list = TournamentData::LoadGKRounds(groups);
        ASSERT_EQ(list.size(), static_cast<size_t>(rounds)) << groups << " groups";
        for (auto& r : list) {
            EXPECT_FALSE(r.IsDone);
            // The file describes the rounds only; their matches are still unset after loading.
            EXPECT_EQ(r.Matches, nullptr);
        }
    }
    testing_support::LogCapture log;
    // The argument is the number of groups while the file name carries the number of teams, so 5
    // groups look for gk_rounds_20.
    EXPECT_TRUE(TournamentData::LoadGKRounds(5).empty()); // no 20-team format
    EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "gk_rounds_20"));
}

TEST(TournamentData, LeaguesHaveTwentyKnownTeamsAndAnUnlockChain)
{
    auto teams = NationTeams();
    auto leagues = TournamentData::LoadRRLeagues();
    ASSERT_GE(leagues.size(), 3u);
    EXPECT_EQ(leagues.size(), RawEntryCount("Data/rr_leagues"));
    for (const RRLeague& league : leagues) {
        // The fixture plan checked below is written for exactly twenty letters, one for each team.
        EXPECT_EQ(league.TeamIds.size(), 20u) << league.Id;
        for (auto& id : league.TeamIds)
            EXPECT_TRUE(teams.count(id)) << league.Id << " lists unknown " << id;
    }
    ExpectUnlockChain(leagues);
}

TEST(TournamentData, FixturePlanIsAFairSingleRoundRobin)
{
    auto rounds = TournamentData::LoadRRRounds();
    // With 20 teams each one meets 19 others once, which takes 19 rounds of 10 pairs, 190 meetings
    // in all.
    ASSERT_EQ(rounds.size(), 19u);
    std::set<std::pair<char, char>> met;
    std::map<char, std::string> venues; // 'H' or 'A' per round
    for (size_t i = 0; i < rounds.size(); ++i) {
        EXPECT_EQ(rounds[i].Id, static_cast<int>(i + 1));
        std::stringstream in(rounds[i].MatchesString);
        std::set<char> seen;
        int pairs = 0;
        for (std::string p; in >> p; ++pairs) {
            // Has to stop the test, because both letters are read by index right after it. The
            // first letter is the home side.
            ASSERT_EQ(p.size(), 2u);
            EXPECT_TRUE(seen.insert(p[0]).second && seen.insert(p[1]).second) << "round " << i + 1;
            // The smaller letter goes first, so AB and BA count as the same meeting and a repeat
            // with venues swapped is caught too.
            EXPECT_TRUE(met.insert({std::min(p[0], p[1]), std::max(p[0], p[1])}).second) << p << " meet twice";
            venues[p[0]] += 'H';
            venues[p[1]] += 'A';
        }
        EXPECT_EQ(pairs, 10);
        EXPECT_EQ(seen.size(), 20u);
    }
    EXPECT_EQ(met.size(), 190u);
    for (auto& [letter, v] : venues) {
        int home = static_cast<int>(std::count(v.begin(), v.end(), 'H'));
        // 19 rounds cannot be split evenly, so 9 or 10 home matches is as fair as it gets.
        EXPECT_TRUE(home == 9 || home == 10) << letter << " " << v;
        // A break is two rounds in a row at the same kind of venue: HAHHA has one, at the second H
        // of the pair. Each team may have one at most.
        int breaks = 0;
        for (size_t i = 1; i < v.size(); ++i)
            breaks += v[i] == v[i - 1];
        EXPECT_LE(breaks, 1) << letter << " " << v;
    }
}

TEST(TournamentData, BrokenFilesAreRefusedWithALogLine)
{
    testing_support::LogCapture log;
    // The refused texts are, in order: cut-off JSON, an object instead of a list, no JSON at all,
    // an empty plan, a second round with E in place of D, a second round with one pair fewer, four
    // rounds where 8 teams need five, and an Id given as text.
    EXPECT_TRUE(TournamentData::ParseGKLeagues("{", "cups").empty());
    EXPECT_TRUE(TournamentData::ParseGKLeagues(R"({"Id":"x"})", "cups").empty());
    EXPECT_TRUE(TournamentData::ParseRRLeagues("nonsense", "leagues").empty());
    EXPECT_TRUE(TournamentData::ParseRRRounds("[]", "plan").empty());
    EXPECT_TRUE(TournamentData::ParseRRRounds(R"([{"Id":1,"MS":"AB CD"},{"Id":2,"MS":"AC BE"}])", "plan").empty());
    EXPECT_TRUE(TournamentData::ParseRRRounds(R"([{"Id":1,"MS":"AB CD"},{"Id":2,"MS":"AC"}])", "plan").empty());
    EXPECT_TRUE(TournamentData::ParseGKRounds(R"([{"Id":1},{"Id":2},{"Id":3},{"Id":4}])", 8, "r8").empty());
    EXPECT_TRUE(TournamentData::ParseGKRounds(R"([{"Id":"1"}])", 8, "r8").empty());
    // Each of the eight refusals has to leave a line of its own in the log.
    EXPECT_GE(log.Count("[TournamentData] refused"), 8);

    // One bad cup is left out; the rest of the list still loads.
    log.Clear();
    // Only the first entry survives. The others fail for a group of three, a total of four teams,
    // which is no format, A1 in two groups, an Id already used and an Id that is a number. Of two
    // cups with the same Id the earlier one stays.
    auto cups = TournamentData::ParseGKLeagues(R"([
        {"Id":"ok","Groups":[{"Name":"A","TeamIds":["A1","A2","A3","A4"]},{"Name":"B","TeamIds":["B1","B2","B3","B4"]}]},
        {"Id":"three","Groups":[{"Name":"A","TeamIds":["A1","A2","A3"]},{"Name":"B","TeamIds":["B1","B2","B3","B4"]}]},
        {"Id":"five","Groups":[{"Name":"A","TeamIds":["A1","A2","A3","A4"]}]},
        {"Id":"twice","Groups":[{"Name":"A","TeamIds":["A1","A2","A3","A4"]},{"Name":"B","TeamIds":["A1","B2","B3","B4"]}]},
        {"Id":"ok","Groups":[{"Name":"A","TeamIds":["A1","A2","A3","A4"]},{"Name":"B","TeamIds":["B1","B2","B3","B4"]}]},
        {"Id":7}])",
        "cups");
    ASSERT_EQ(cups.size(), 1u);
    EXPECT_EQ(cups[0].Id, "ok");
    EXPECT_EQ(log.Count("[TournamentData] refused cups"), 5);
}

TEST(TournamentData, ShippedFilesHoldEveryTournamentAndAMissingOneIsReported)
{
    // Faults are remembered beyond a single test, and other tests here provoke some on purpose, so
    // the record must be emptied before the shipped files are checked.
    TournamentData::ForgetFaults();
    const auto fault = TournamentData::CheckShippedFiles();
    // The message reads through fault only when the expectation fails, which is exactly when it
    // holds a value.
    EXPECT_FALSE(fault) << fault->file << " " << fault->problem;

    // The first file found wanting is the one reported.
    testing_support::LogCapture log;
    (void)TournamentData::LoadGKRounds(5);
    (void)App::MatchSimulation::GetTeamsFromData("Data/no_such_teams");
    // Two loads failed above, and the second must not replace the first. The assertion guards the
    // member accesses that follow.
    ASSERT_TRUE(TournamentData::FirstFault());
    EXPECT_EQ(TournamentData::FirstFault()->file, "Data/gk_rounds_20");
    EXPECT_EQ(TournamentData::FirstFault()->problem, "is missing or cannot be read");
    // Also leaves no provoked fault behind for tests that run later in the same process.
    TournamentData::ForgetFaults();
    EXPECT_FALSE(TournamentData::FirstFault());
}

} // namespace
