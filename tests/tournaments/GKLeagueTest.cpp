/*
 * Checks the cup rules on small cups built in memory: drawing matches, qualifying from groups,
 * storing and refusing saves, and finishing. MakeCup supplies groups and undrawn rounds, and a
 * test marks the user's group and team itself when it needs them. CurRoundId then steers
 * everything: GetCurMatches draws the round it names, from the group tables in rounds 1 to 3 and
 * as knock-out pairs from round 4 on. Draws use the global random generator, so tests that depend
 * on chance seed it first.
 */
#include "engine/core/Random.h"
#include "support/LogCapture.h"
#include "tournaments/GKLeague.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using App::Match;
using App::Team;
using App::TeamList;
using App::TeamPtr;
using App::Single::GKGroup;
using App::Single::GKLeague;
using App::Single::GKRound;
using App::Single::GKStage;
using App::Single::League;

// A cup of `groups` groups named A, B, ...; team ids "A1".."A4" and so on.
GKLeague MakeCup(int groups, int knockOutRounds)
{
    // No group or team is marked as the user's here. Teams are held by shared pointer, so a test
    // that changes a team through its group changes the one the cup's matches refer to.
    GKLeague cup;
    cup.Id = "cup";
    for (int g = 0; g < groups; ++g) {
        GKGroup group;
        group.Name = std::string(1, static_cast<char>('A' + g));
        for (int i = 1; i <= 4; ++i) {
            auto t = std::make_shared<Team>(group.Name + std::to_string(i), group.Name + std::to_string(i), "EU", 3, "", false);
            group.TeamIds.push_back(t->Id);
            group.Teams.push_back(t);
        }
        cup.Groups.push_back(group);
    }
    // Round ids start at 1. Four teams need three group rounds to meet each other once, so
    // MakeCup(2, 2) has rounds 1 to 5 and its first knock-out round is 4. The null match list
    // means not drawn yet.
    for (int r = 1; r <= 3 + knockOutRounds; ++r)
        cup.Rounds.push_back(GKRound{r, nullptr, false});
    return cup;
}

// Writes each match as home id, away id, "!" when a draw is not allowed, and the match id:
// "A1-B2!#0" is a knock-out match with id 0.
std::vector<std::string> Pairs(const App::MatchList& matches)
{
    std::vector<std::string> out;
    for (auto& m : matches)
        out.push_back(m->TeamA->Id + "-" + m->TeamB->Id + (m->CanDraw ? "" : "!") + "#" + std::to_string(m->Id));
    return out;
}

TEST(League, ProgressIsRoundedHalfToEven)
{
    struct Case { int done, total; float expected; };
    // The eighths fall exactly between two hundredths and go to the even one: 1/8 = 0.125 gives
    // 0.12, while 3/8 = 0.375 gives 0.38. A total of zero gives 0 instead of a division by zero.
    for (Case c : {Case{3, 7, 0.43f}, Case{1, 6, 0.17f}, Case{1, 8, 0.12f}, Case{3, 8, 0.38f}, Case{5, 8, 0.62f},
                   Case{7, 8, 0.88f}, Case{0, 5, 0.0f}, Case{7, 7, 1.0f}, Case{2, 0, 0.0f}, Case{37, 38, 0.97f}}) {
        EXPECT_FLOAT_EQ(League::ProgressFraction(c.done, c.total), c.expected) << c.done << "/" << c.total;
    }
}

TEST(League, IdListsAreComparedWholeId)
{
    // Ids are separated by slashes. "cup1" is a prefix of "cup11", so a plain substring search
    // would report a match here. An empty list or an empty id matches nothing.
    EXPECT_TRUE(League::ListHasId("cup11/cup2", "cup2"));
    EXPECT_TRUE(League::ListHasId("cup11/cup2", "cup11"));
    EXPECT_FALSE(League::ListHasId("cup11/cup2", "cup1"));
    EXPECT_FALSE(League::ListHasId("cup1", "cup11"));
    EXPECT_FALSE(League::ListHasId("", "cup1"));
    EXPECT_FALSE(League::ListHasId("cup1", ""));
}

TEST(GKLeague, GroupRoundsMeetTheOpponentsInOrder)
{
    engine::Random::Seed(3);
    GKLeague cup = MakeCup(2, 2);
    // The user sits in the second group on purpose: the user's match must still come first in the
    // list.
    cup.Groups[1].IsUser = true;
    cup.Groups[1].Teams[0]->IsUser = true;
    std::vector<std::string> opponents;
    for (int r = 1; r <= 3; ++r) {
        cup.CurRoundId = r;
        auto matches = cup.GetCurMatches();
        ASSERT_EQ(matches->size(), 2u);
        // Compares the list pointers, so a second call in the same round must hand back the stored
        // draw and not make a new one.
        EXPECT_EQ(cup.GetCurMatches(), matches); // drawn once
        const Match& mine = *(*matches)[0];
        ASSERT_TRUE(mine.HasUser());
        EXPECT_TRUE(mine.CanDraw);
        opponents.push_back(mine.GetOppoTeam()->Id);
        const Match& other = *(*matches)[1];
        EXPECT_FALSE(other.HasUser());
        EXPECT_NE(other.TeamA, mine.GetOppoTeam());
        EXPECT_NE(other.TeamB, mine.GetOppoTeam());
        // Ids run on through the rounds: 0 and 1 in round 1, 2 and 3 in round 2, 4 and 5 in round
        // 3.
        EXPECT_EQ(mine.Id, 2 * (r - 1));
        EXPECT_EQ(other.Id, 2 * (r - 1) + 1);
    }
    // Opponents follow the group's list order, whichever side the user plays on.
    EXPECT_EQ(opponents, (std::vector<std::string>{"B2", "B3", "B4"}));

    cup.CurRoundId = 2;
    // The list grows with the rounds played so far, two matches for each: 4 in round 2 and 6 in
    // round 3. In a knock-out round it is empty.
    EXPECT_EQ(cup.GetGroupMatchesByRound().size(), 4u);
    cup.CurRoundId = 3;
    EXPECT_EQ(cup.GetGroupMatchesByRound().size(), 6u);
    cup.CurRoundId = 4;
    EXPECT_TRUE(cup.GetGroupMatchesByRound().empty());
}

TEST(GKLeague, HomeSideOfTheUsersMatchIsDrawnByLot)
{
    int userAtHome = 0;
    for (uint64_t seed = 0; seed < 200; ++seed) {
        engine::Random::Seed(seed);
        GKLeague cup = MakeCup(2, 2);
        cup.Groups[0].IsUser = true;
        cup.Groups[0].Teams[0]->IsUser = true;
        cup.CurRoundId = 1;
        userAtHome += (*cup.GetCurMatches())[0]->TeamA->IsUser;
    }
    // With a fair lot the mean is 100 of 200 and the standard deviation about 7, so these bounds
    // lie more than four deviations away on both sides.
    EXPECT_GT(userAtHome, 70);
    EXPECT_LT(userAtHome, 130);
}

TEST(GKLeague, FirstKnockOutRoundCrossesTheGroups)
{
    GKLeague eight = MakeCup(2, 2);
    // Qualify has not run, so the first two teams in each group's list count as winner and
    // runner-up. No group match was drawn either, which is why the ids begin at 0.
    eight.CurRoundId = 4;
    EXPECT_EQ(Pairs(*eight.GetCurMatches()), (std::vector<std::string>{"A1-B2!#0", "B1-A2!#1"}));

    GKLeague twelve = MakeCup(3, 3);
    twelve.CanPlayoffs = true;
    // Three groups give only six teams, and two thirds fill up the eight. Each winner meets the
    // next group's runner-up, wrapping from C to A, and the play-off teams meet in the order of
    // this list.
    twelve.PlayoffTeams = {twelve.Groups[2].Teams[2], twelve.Groups[0].Teams[2]};
    twelve.CurRoundId = 4;
    EXPECT_EQ(Pairs(*twelve.GetCurMatches()),
              (std::vector<std::string>{"A1-B2!#0", "B1-C2!#1", "C1-A2!#2", "C3-A3!#3"}));

    // Later rounds pair the winners in order; an odd last one is dropped.
    GKLeague later = MakeCup(2, 2);
    later.QualifiedTeams = {later.Groups[0].Teams[3], later.Groups[1].Teams[0], later.Groups[1].Teams[3]};
    // From the second knock-out round on, the pairs come from QualifiedTeams and no longer from
    // the groups.
    later.CurRoundId = 5;
    EXPECT_EQ(Pairs(*later.GetCurMatches()), (std::vector<std::string>{"A4-B1!#0"}));
}

// One final table of the user's group and what Qualify must make of it.
struct QualifyCase {
    const char* name;
    // Points, goal difference and goals of the user's team and of the others
    // (the others in their list order), as wins/draws/goals for/against.
    std::array<std::array<int, 4>, 4> table; // {W, D, F, A}; row 0 is the user
    bool playoffs;
    std::vector<std::string> order;     // ids after qualification
    // Listed in table order. When the user goes out this is empty: the first two are not marked
    // either.
    std::vector<std::string> qualified; // ids marked IsQualified
    bool userPlayoff;
    const char* logLine;
};

TEST(GKGroup, UsersGroupQualifiesByTheTable)
{
    // In the third case U and O2 both have one win, one draw and a difference of 0, and O2 has
    // more goals (5 to 3). The user is still lifted to second place. In the next case U stands at
    // 3-4, a difference of -1, and stays third.
    const QualifyCase cases[] = {
        {"user first", {{{3, 0, 6, 1}, {2, 0, 4, 3}, {1, 0, 2, 4}, {0, 0, 1, 5}}}, false,
         {"U", "O1", "O2", "O3"}, {"U", "O1"}, false, "User team is in top two"},
        {"user second", {{{2, 0, 4, 3}, {3, 0, 6, 1}, {1, 0, 2, 4}, {0, 0, 1, 5}}}, false,
         {"O1", "U", "O2", "O3"}, {"O1", "U"}, false, "User team is in top two"},
        {"third, level on points and difference", {{{1, 1, 3, 3}, {2, 0, 6, 1}, {1, 1, 5, 5}, {0, 2, 1, 6}}}, false,
         {"O1", "U", "O2", "O3"}, {"O1", "U"}, false, "Hacking"},
        {"third, behind on difference", {{{1, 1, 3, 4}, {2, 0, 6, 1}, {1, 1, 5, 5}, {0, 2, 1, 5}}}, false,
         {"O1", "O2", "U", "O3"}, {}, false, "User team is not qualified"},
        {"third with play-offs", {{{1, 1, 3, 4}, {2, 0, 6, 1}, {1, 1, 5, 5}, {0, 2, 1, 5}}}, true,
         {"O1", "O2", "U", "O3"}, {"U"}, true, "User team is not in top two"},
        {"fourth with play-offs", {{{0, 1, 1, 6}, {2, 0, 6, 1}, {1, 1, 5, 5}, {1, 0, 3, 3}}}, true,
         {"O1", "O2", "O3", "U"}, {}, false, "User team is not qualified"},
    };
    for (const QualifyCase& c : cases) {
        GKGroup group;
        group.Name = "A";
        group.IsUser = true;
        const char* ids[] = {"U", "O1", "O2", "O3"};
        for (int i = 0; i < 4; ++i) {
            auto t = std::make_shared<Team>(ids[i], ids[i], "EU", 3, "", i == 0);
            t->WinCount = c.table[i][0];
            t->DrawCount = c.table[i][1];
            t->F = c.table[i][2];
            t->A = c.table[i][3];
            group.Teams.push_back(t);
        }
        // A fresh capture for each case, so a line logged by an earlier one cannot satisfy the
        // check below.
        testing_support::LogCapture log;
        group.Qualify(c.playoffs);
        std::vector<std::string> order, qualified;
        for (auto& t : group.Teams) {
            order.push_back(t->Id);
            if (t->IsQualified)
                qualified.push_back(t->Id);
        }
        EXPECT_EQ(order, c.order) << c.name;
        EXPECT_EQ(qualified, c.qualified) << c.name;
        // Qualify reorders Teams, so the user's team is looked up by its id and not by index 0.
        EXPECT_EQ(group.Teams[std::find(order.begin(), order.end(), "U") - order.begin()]->IsPlayoff, c.userPlayoff)
            << c.name;
        EXPECT_TRUE(log.Contains(std::string("[GKGroup] [Qualify] ") + c.logLine)) << c.name << "\n" << log.All();
    }
}

TEST(GKGroup, OtherGroupsAreDecidedByLot)
{
    std::map<std::string, int> firsts;
    for (uint64_t seed = 0; seed < 400; ++seed) {
        engine::Random::Seed(seed);
        GKLeague cup = MakeCup(1, 0);
        GKGroup& group = cup.Groups[0];
        group.Teams[3]->WinCount = 3; // results play no part
        // Even seeds run with play-offs and must mark three teams, the third as play-off team; odd
        // seeds mark two and no play-off team.
        group.Qualify(seed % 2 == 0);
        int qualified = 0;
        int playoff = 0;
        for (auto& t : group.Teams) {
            qualified += t->IsQualified;
            playoff += t->IsPlayoff;
        }
        EXPECT_EQ(qualified, seed % 2 == 0 ? 3 : 2);
        EXPECT_EQ(playoff, seed % 2 == 0 ? 1 : 0);
        if (seed % 2 == 0) {
            EXPECT_TRUE(group.Teams[2]->IsPlayoff);
        }
        ++firsts[group.Teams[0]->Id];
    }
    // Each team should come first about 100 times in 400, with a deviation near 9. A team that
    // never came first would be absent from the map and escape this loop, so the size is checked
    // as well.
    for (auto& [id, n] : firsts)
        EXPECT_GT(n, 60) << id;
    EXPECT_EQ(firsts.size(), 4u);
}

TEST(GKLeague, StoredFormRoundTripsAndNamesItsMembers)
{
    engine::Random::Seed(11);
    GKLeague cup = MakeCup(2, 2);
    cup.Name = "Test Cup";
    cup.Host = "A1,B1";
    cup.Groups[0].IsUser = true;
    cup.Groups[0].Teams[0]->IsUser = true;
    // Only round 1 is drawn, so the stored text holds both a filled match list and a null one.
    cup.CurRoundId = 1;
    (void)cup.GetCurMatches();
    cup.LastStage = GKStage::SemiFinals;
    nlohmann::json j = nlohmann::json::parse(cup.Serialize());
    // These names are the stored format: renaming one would make existing saves unreadable under
    // the old name.
    for (const char* m : {"Id", "Name", "Host", "RequiredLeagueId", "IsCustom", "IsPlayed", "Groups", "Rounds", "CRI", "LasSta"})
        EXPECT_TRUE(j.contains(m)) << m;
    EXPECT_EQ(j["LasSta"], 3);
    EXPECT_TRUE(j["Rounds"][1]["M"].is_null());
    EXPECT_EQ(j["Rounds"][0]["M"].size(), 2u);

    std::string error;
    auto back = GKLeague::Parse(cup.Serialize(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Serialize(), cup.Serialize());
    EXPECT_EQ(back->LastStage, GKStage::SemiFinals);
    // After parsing, relinking must make a match and its group point to the same Team object, so
    // that results counted through the match reach the group table.
    back->RelinkMatchTeams();
    auto& first = (*back->Rounds[0].Matches)[0];
    EXPECT_EQ(first->GetUserTeam(), back->GetUserTeam());

    // Ids handed out after a restore do not repeat the stored ones.
    back->CurRoundId = 2;
    // Round 1 took ids 0 and 1, so the next match gets 2.
    EXPECT_EQ((*back->GetCurMatches())[0]->Id, 2);
}

TEST(GKLeague, SavesThatCannotBePlayedOnAreRefused)
{
    GKLeague cup = MakeCup(2, 2);
    std::string error;
    const std::string good = cup.Serialize();
    // The unedited text must parse, otherwise the refusals below would prove nothing about the
    // edits.
    ASSERT_TRUE(GKLeague::Parse(good, error));

    // Every edit starts again from the good text, so each broken save has just one fault.
    auto edited = [&](auto change) {
        nlohmann::json j = nlohmann::json::parse(good);
        change(j);
        return j.dump();
    };
    // In order: no text, cut-off text, a wrong top-level type, a round beyond the five, an unknown
    // stage, a group of three, a repeated team id, two user groups, a match with a team from no
    // group, and groups that are not a list.
    const std::string broken[] = {
        "",
        good.substr(0, good.size() / 2),
        "[]",
        edited([](nlohmann::json& j) { j["CRI"] = 9; }),
        edited([](nlohmann::json& j) { j["LasSta"] = 8; }),
        edited([](nlohmann::json& j) { j["Groups"][0]["Teams"].erase(0); }),
        edited([](nlohmann::json& j) { j["Groups"][1]["Teams"][0]["Id"] = "A1"; }),
        edited([](nlohmann::json& j) { j["Groups"][0]["IsUser"] = true; j["Groups"][1]["IsUser"] = true; }),
        edited([](nlohmann::json& j) { j["Rounds"][0]["M"] = nlohmann::json::array({{{"Id", 0}, {"TA", {{"Id", "ZZ"}}}, {"TB", {{"Id", "A1"}}}}}); }),
        edited([](nlohmann::json& j) { j["Groups"] = "A"; }),
    };
    for (const std::string& text : broken) {
        // Cleared so that the reason checked below comes from this text and not from the one
        // before.
        error.clear();
        EXPECT_FALSE(GKLeague::Parse(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(GKLeague, IsDoneWhenEveryRoundIsFinished)
{
    GKLeague cup = MakeCup(2, 2);
    testing_support::LogCapture log;
    EXPECT_FALSE(cup.IsDone());
    for (auto& r : cup.Rounds)
        r.IsDone = true;
    EXPECT_TRUE(cup.IsDone());
    EXPECT_TRUE(cup.IsDone());
    // Each call that finds the cup done logs again; the first call, which returned false, adds
    // nothing to the count.
    EXPECT_EQ(log.Count("[IsDone] True"), 2);
    EXPECT_EQ(cup.FinishedRoundCount(), 5);
}

} // namespace
