/*
 * Checks how a round-robin league gets its fixtures from a plan of letter pairs, how it is
 * simulated in bulk and how it survives being stored. BuildFixtures deals the letters of the first
 * round to the teams in order, turns each pair into a match and mirrors a half plan to reach the
 * requested number of rounds. Simulation then fills results, the table and a snapshot per round.
 * Parsing a stored league has to be followed by relinking before matches and table share the same
 * team objects.
 */
#include "engine/core/Random.h"
#include "support/LogCapture.h"
#include "tournaments/MatchSimulation.h"
#include "tournaments/RRLeague.h"
#include "tournaments/TeamShuffle.h"
#include "tournaments/TournamentData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace {

using App::MatchSimulation;
using App::Team;
using App::Single::RRLeague;
using App::Single::RRRound;
using App::Single::TournamentData;

// Builds teams T0, T1 and so on with matching TeamIds, no letters and no rounds. The user is T0
// alone, and the fourth Team argument cycles from 1 to 7.
RRLeague MakeLeague(int teamCount = 20)
{
    RRLeague league;
    league.Id = "rr";
    for (int i = 0; i < teamCount; ++i) {
        std::string id = "T" + std::to_string(i);
        league.TeamIds.push_back(id);
        league.Teams.push_back(std::make_shared<Team>(id, id, "EU", 1 + i % 7, "", i == 0));
    }
    return league;
}

TEST(RRLeague, HalfPlanIsMirroredIntoThirtyEightRounds)
{
    RRLeague league = MakeLeague();
    auto plan = TournamentData::LoadRRRounds();
    // With 20 teams each one has 19 opponents, so half a season is 19 rounds and the mirrored
    // whole is 38.
    ASSERT_EQ(plan.size(), 19u);
    ASSERT_TRUE(league.BuildFixtures(plan, 38));
    ASSERT_EQ(league.Rounds.size(), 38u);
    EXPECT_EQ(league.Rounds[19].Id, 20);
    EXPECT_EQ(league.Rounds[37].Id, 38);

    // Letters dealt in first-round order.
    std::string letters;
    // Spaces only separate the pairs. A first round "AB CD" would give A, B, C and D to the first
    // four teams.
    for (char c : plan[0].MatchesString)
        if (c != ' ')
            letters += c;
    for (size_t i = 0; i < league.Teams.size(); ++i)
        EXPECT_EQ(league.Teams[i]->Letter, std::string(1, letters[i]));

    int expectedId = 0;
    std::map<std::pair<std::string, std::string>, int> fixtures;
    for (const RRRound& round : league.Rounds) {
        ASSERT_EQ(round.Matches.size(), 10u);
        for (auto& m : round.Matches) {
            // Match ids run on across the rounds without a restart: 38 rounds of 10 give 0 to 379.
            EXPECT_EQ(m->Id, expectedId++);
            EXPECT_TRUE(m->CanDraw);
            // The key is ordered, so A against B and B against A are separate entries. 20 times 19
            // makes 380 pairs, which equals the number of matches, so none is repeated.
            ++fixtures[{m->TeamA->Id, m->TeamB->Id}];
        }
    }
    EXPECT_EQ(expectedId, 380);
    EXPECT_EQ(fixtures.size(), 380u); // every ordered pair once: home and away against everyone
    for (size_t i = 0; i < 10; ++i) {
        const auto& first = league.Rounds[0].Matches[i];
        const auto& mirror = league.Rounds[19].Matches[i];
        EXPECT_EQ(first->TeamA, mirror->TeamB);
        EXPECT_EQ(first->TeamB, mirror->TeamA);
        EXPECT_EQ(league.Rounds[18].Matches[i]->TeamA, league.Rounds[37].Matches[i]->TeamB);
    }
    EXPECT_EQ(league.Rounds[19].MatchesString.size(), plan[0].MatchesString.size());
}

TEST(RRLeague, ShuffledTeamsGiveDifferentCalendars)
{
    auto plan = TournamentData::LoadRRRounds();
    // Returns the user's opponents in round order for one seed. Letters go out by position in
    // Teams, so shuffling before BuildFixtures gives the user another letter and with it another
    // calendar.
    auto calendarOf = [&](uint64_t seed) {
        engine::Random::Seed(seed);
        RRLeague league = MakeLeague();
        App::Single::ShuffleTeams(league.Teams);
        // EXPECT is needed here, since ASSERT returns without a value and this lambda returns a
        // vector.
        EXPECT_TRUE(league.BuildFixtures(plan, 38));
        std::vector<std::string> opponents;
        for (auto& round : league.Rounds)
            for (auto& m : round.Matches)
                if (m->HasUser())
                    opponents.push_back(m->GetOppoTeam()->Id);
        return opponents;
    };
    EXPECT_NE(calendarOf(1), calendarOf(2));
}

TEST(RRLeague, AWholePlanIsUsedAsItStands)
{
    auto plan = TournamentData::LoadRRRounds();
    RRLeague mirrored = MakeLeague();
    ASSERT_TRUE(mirrored.BuildFixtures(plan, 38));
    std::vector<RRRound> whole;
    // Only the id and the letter pairs are copied, giving a 38-round plan. It already has the
    // requested length, so it must not be mirrored again and the last match keeps id 379.
    for (auto& r : mirrored.Rounds)
        whole.emplace_back(r.Id, r.MatchesString);

    RRLeague league = MakeLeague();
    ASSERT_TRUE(league.BuildFixtures(whole, 38));
    ASSERT_EQ(league.Rounds.size(), 38u);
    EXPECT_EQ(league.Rounds[37].Matches.size(), 10u);
    EXPECT_EQ(league.Rounds[37].Matches.back()->Id, 379);
}

TEST(RRLeague, APlanThatDoesNotFitTheTeamsIsRefused)
{
    testing_support::LogCapture log;
    RRLeague league = MakeLeague(4);
    // The four refusals are an empty plan, six letters for four teams, a letter used twice in one
    // round, and a later round with a letter the first one never dealt.
    EXPECT_FALSE(league.BuildFixtures({}, 38));
    EXPECT_FALSE(league.BuildFixtures({RRRound(1, "AB CD EF")}, 38));
    EXPECT_FALSE(league.BuildFixtures({RRRound(1, "AB CA")}, 38));
    EXPECT_FALSE(league.BuildFixtures({RRRound(1, "AB CD"), RRRound(2, "AX BC")}, 38));
    // The last refused plan had a good first round, so this also shows that no partial calendar is
    // left behind.
    EXPECT_TRUE(league.Rounds.empty());
    EXPECT_EQ(log.Count("[RRLeague] [BuildFixtures]"), 4);
    EXPECT_TRUE(league.BuildFixtures({RRRound(1, "AB CD"), RRRound(2, "AC BD"), RRRound(3, "AD BC")}, 6));
    EXPECT_EQ(league.Rounds.size(), 6u);
}

TEST(RRLeague, BulkSimulationLeavesTheLastRound)
{
    engine::Random::Seed(5);
    RRLeague league = MakeLeague();
    ASSERT_TRUE(league.BuildFixtures(TournamentData::LoadRRRounds(), 38));
    // Marked done without any results, so its matches add nothing to the team counts. That leaves
    // 36 simulated rounds of 10 matches, each counted for two teams: 720.
    league.Rounds[3].IsDone = true; // a finished round is skipped
    league.Rounds[3].SnapshotTeams = "kept";
    MatchSimulation::SimulateRRLeague(league, {});
    for (size_t i = 0; i < 37; ++i) {
        EXPECT_TRUE(league.Rounds[i].IsDone);
        EXPECT_FALSE(league.Rounds[i].SnapshotTeams.empty());
    }
    EXPECT_EQ(league.Rounds[3].SnapshotTeams, "kept");
    EXPECT_FALSE(league.Rounds[37].IsDone);
    for (auto& m : league.Rounds[37].Matches)
        EXPECT_FALSE(m->IsDone);
    int played = 0;
    for (auto& t : league.Teams)
        played += t->WinCount + t->DrawCount + t->LoseCount;
    EXPECT_EQ(played, 2 * 36 * 10);
    // The simulation leaves Teams sorted by table place, so index 0 holds place 1.
    for (size_t i = 0; i < league.Teams.size(); ++i)
        EXPECT_EQ(league.Teams[i]->CurPos, static_cast<int>(i + 1));
    // The snapshot is the table after the round: 20 records of 11 fields.
    std::string snap = league.Rounds[36].SnapshotTeams;
    // Twenty records need 19 slashes between them, and 11 fields need 10 plus signs in each
    // record, 200 in all.
    EXPECT_EQ(std::count(snap.begin(), snap.end(), '/'), 19);
    EXPECT_EQ(std::count(snap.begin(), snap.end(), '+'), 200);
    EXPECT_EQ(snap, MatchSimulation::GetTeamsSnapshot(league.Teams));
}

TEST(RRLeague, StoredFormRoundTripsAndRelinks)
{
    engine::Random::Seed(8);
    RRLeague league = MakeLeague();
    ASSERT_TRUE(league.BuildFixtures(TournamentData::LoadRRRounds(), 38));
    MatchSimulation::SimulateRRLeague(league, {});
    nlohmann::json j = nlohmann::json::parse(league.Serialize());
    EXPECT_TRUE(j["Rounds"][0].contains("MS"));
    EXPECT_TRUE(j["Rounds"][0].contains("ST"));
    EXPECT_TRUE(j["Rounds"][0]["M"][0].contains("TA"));

    std::string error;
    auto back = RRLeague::Parse(league.Serialize(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Serialize(), league.Serialize());
    EXPECT_NE(back->Rounds[0].Matches[0]->TeamA, back->Teams[0]);
    // A stored match carries its teams as objects of its own. Until they are relinked, a change to
    // a team in the table would not show in its matches.
    back->RelinkMatchTeams();
    std::set<const Team*> teams;
    // Collects addresses and not ids, because equal copies of a team would pass a comparison by
    // id.
    for (auto& t : back->Teams)
        teams.insert(t.get());
    for (auto& r : back->Rounds)
        for (auto& m : r.Matches)
            EXPECT_TRUE(teams.count(m->TeamA.get()) && teams.count(m->TeamB.get()));

    // In turn: no text, teams that are not a list, the same team id twice, and a match that names
    // a team absent from the league.
    for (const char* bad : {"", "{\"Teams\":7}", "{\"Teams\":[{\"Id\":\"A\"},{\"Id\":\"A\"}]}",
                            "{\"Teams\":[{\"Id\":\"A\"}],\"Rounds\":[{\"M\":[{\"TA\":{\"Id\":\"A\"},\"TB\":{\"Id\":\"B\"}}]}]}"}) {
        EXPECT_FALSE(RRLeague::Parse(bad, error)) << bad;
    }
}

} // namespace
