/*
 * Checks the match simulation: score generation, the overrides that force the user's result, the
 * team counts and table order, and the reading of team data. Scores are random, so they are
 * compared with a distribution worked out independently in ExactLaw, or checked against bounds
 * over many draws. SimulateMatch builds on the same draw as SimulateGoal, then applies overrides
 * and adds the result to both teams. Tests that need a particular draw reseed the global generator
 * immediately before it.
 */
#include "engine/core/Random.h"
#include "support/LogCapture.h"
#include "tournaments/MatchSimulation.h"
#include "tournaments/RRLeague.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using App::Match;
using App::MatchSimulation;
using App::Team;
using App::TeamList;
using App::TeamPtr;
using App::UserResultOverrides;

TeamPtr MakeTeam(const std::string& id, int level, bool isUser = false)
{
    return std::make_shared<Team>(id, id, "EU", level, "Red", isUser);
}

// The exact law of the generator, enumerated draw by draw.
std::map<std::pair<int, int>, double> ExactLaw(int levelA, int levelB, bool canDraw)
{
    std::map<std::pair<int, int>, double> law;
    // Levels outside 1 to 5 count as the nearest limit, so 7 against 0 has the same law as 5
    // against 1.
    const int la = std::clamp(levelA, 1, 5);
    const int lb = std::clamp(levelB, 1, 5);
    // Turns one raw draw of probability p into its final score. The margin is capped first: 5-0
    // becomes 3-0. Only then is a tie looked at.
    auto settle = [&](int a, int b, double p) {
        if (a - b >= 4)
            a = b + 3;
        else if (b - a >= 4)
            b = a + 3;
        if (a == b && !canDraw) {
            // A tie that may not stand is replaced by a fresh score. Entry i puts TeamA on 5 + i
            // and TeamB one below or above with equal chance, so entry 0 gives 5-4 or 5-6. The
            // weights are shares of 216.
            for (size_t i = 0; i < MatchSimulation::SUDDEN_DEATH_WEIGHTS.size(); ++i) {
                int w = 5 + static_cast<int>(i);
                double pw = p * MatchSimulation::SUDDEN_DEATH_WEIGHTS[i] / 216.0;
                law[{w, w - 1}] += pw / 2;
                law[{w, w + 1}] += pw / 2;
            }
            return;
        }
        // Added up and not assigned, since many raw draws end in the same score.
        law[{a, b}] += p;
    };
    // One draw in five ignores the levels: both goals are uniform on 0 to 5, which makes 36 equal
    // pairs.
    for (int a = 0; a <= 5; ++a)
        for (int b = 0; b <= 5; ++b)
            settle(a, b, 0.2 / 36);
    // The other four in five depend on level: each side draws one of eight values from level - 5
    // to level + 2, then is clamped. At level 5 the values 5, 6 and 7 all become 5 goals, a chance
    // of 3/8; at level 1 five of the eight become 0.
    for (int ra = la - 5; ra <= la + 2; ++ra)
        for (int rb = lb - 5; rb <= lb + 2; ++rb)
            settle(std::clamp(ra, 0, 5), std::clamp(rb, 0, 5), 0.8 / 64);
    return law;
}

TEST(MatchSimulation, ScoresFollowTheExactLaw)
{
    // Chi-squared against the enumerated law; cells with small expectations pooled.
    engine::Random::Seed(20201);
    struct Case { int a, b; bool canDraw; };
    for (Case c : {Case{5, 1, true}, Case{3, 3, false}, Case{7, 0, true}, Case{2, 4, false}}) {
        auto law = ExactLaw(c.a, c.b, c.canDraw);
        constexpr int n = 40000;
        std::map<std::pair<int, int>, int> seen;
        Match m(0, MakeTeam("AAA", c.a), MakeTeam("BBB", c.b), c.canDraw);
        for (int i = 0; i < n; ++i) {
            auto g = MatchSimulation::SimulateGoal(m);
            // A score the law does not contain fails at once. The sum below walks only the law's
            // scores, so it would otherwise go unnoticed.
            ASSERT_TRUE(law.count({g[0], g[1]})) << g[0] << "-" << g[1] << " is impossible";
            ++seen[{g[0], g[1]}];
        }
        double chi2 = 0;
        int cells = 0;
        double pooledExpected = 0;
        int pooledObserved = 0;
        for (auto& [score, p] : law) {
            double expected = p * n;
            int observed = seen.count(score) ? seen[score] : 0;
            // Chi-squared is a poor approximation where few hits are expected, so cells below 10
            // are gathered into one.
            if (expected < 10) {
                pooledExpected += expected;
                pooledObserved += observed;
                continue;
            }
            chi2 += (observed - expected) * (observed - expected) / expected;
            ++cells;
        }
        if (pooledExpected > 0) {
            chi2 += (pooledObserved - pooledExpected) * (pooledObserved - pooledExpected) / pooledExpected;
            ++cells;
        }
        // One degree is lost because the observed counts must add up to n.
        const double df = cells - 1;
        // Wilson-Hilferty: the 99.9 % point of chi-squared with df degrees of freedom.
        const double z = 3.09;
        // For 20 degrees of freedom this gives about 45.4.
        const double limit = df * std::pow(1 - 2 / (9 * df) + z * std::sqrt(2 / (9 * df)), 3);
        EXPECT_LT(chi2, limit) << "levels " << c.a << "-" << c.b << " canDraw=" << c.canDraw;
    }
}

TEST(MatchSimulation, KnockOutTiesBecomeSuddenDeathAndMarginsAreCapped)
{
    engine::Random::Seed(7);
    // Equal top levels make ties frequent, so the sudden death branch below is really reached.
    Match ko(0, MakeTeam("AAA", 5), MakeTeam("BBB", 5), false);
    Match upset(1, MakeTeam("AAA", 1), MakeTeam("BBB", 5), true);
    for (int i = 0; i < 5000; ++i) {
        auto g = MatchSimulation::SimulateGoal(ko);
        ASSERT_NE(g[0], g[1]);
        if (std::max(g[0], g[1]) > 5) {
            // Only sudden death goes past five: TeamA on w, TeamB on w +- 1.
            ASSERT_GE(g[0], 5);
            ASSERT_LE(g[0], 14);
            ASSERT_EQ(std::abs(g[0] - g[1]), 1);
        } else {
            // A sudden death score of 5-4 also lands here, and its margin of one fits the bound.
            ASSERT_LE(std::abs(g[0] - g[1]), 3);
        }
        auto u = MatchSimulation::SimulateGoal(upset);
        ASSERT_LE(std::abs(u[0] - u[1]), 3);
        ASSERT_LE(std::max(u[0], u[1]), 5);
    }
}

TEST(MatchSimulation, OverridesForceTheUsersResult)
{
    // Raw score by seed: find a seed whose first draw is a level score, then
    // check every override on the same draw.
    auto userA = [] { return std::make_shared<Match>(0, MakeTeam("USR", 3, true), MakeTeam("OPP", 3), true); };
    auto userB = [] { return std::make_shared<Match>(0, MakeTeam("OPP", 3), MakeTeam("USR", 3, true), true); };
    // Reseeds on every call, so asking twice for one seed gives the same score. Both teams are
    // level 3, so it does not matter for the raw score which side the user is on.
    auto rawWithSeed = [](uint64_t seed) {
        engine::Random::Seed(seed);
        Match probe(0, MakeTeam("OPP", 3), MakeTeam("USR", 3, true), true);
        return MatchSimulation::SimulateGoal(probe);
    };
    uint64_t levelSeed = 1;
    // 0-0 is skipped too, so the level score used below has at least one goal on each side.
    while (rawWithSeed(levelSeed)[0] != rawWithSeed(levelSeed)[1] || rawWithSeed(levelSeed)[0] == 0)
        ++levelSeed;
    const int tie = rawWithSeed(levelSeed)[0];

    struct Case {
        const char* name;
        UserResultOverrides o;
        bool userIsA;
        int goalA, goalB;
    };
    UserResultOverrides win, draw, lose, other, otherBad, winAndLose;
    win.AlwaysWin = true;
    draw.AlwaysDraw = true;
    lose.AlwaysLose = true;
    other.UsingOtherResult = true;
    // The user's goals come first: with the user as TeamB the match ends 1-4.
    other.OtherResultDetail = "4,1";
    otherBad.UsingOtherResult = true;
    // The wrong separator makes the text unreadable; the drawn score must then stand.
    otherBad.OtherResultDetail = "4;1";
    winAndLose.AlwaysWin = winAndLose.AlwaysLose = true;
    // From a level draw the forced winner gets one goal more. With 2-2 drawn, a win as TeamB gives
    // 2-3 and a loss as TeamB gives 3-2.
    const Case cases[] = {
        {"win as B", win, false, tie, tie + 1},
        {"lose as A", lose, true, tie, tie + 1},
        {"lose as B", lose, false, tie + 1, tie},
        {"draw", draw, true, tie, tie},
        {"other as B", other, false, 1, 4},
        {"other as A", other, true, 4, 1},
        {"malformed other", otherBad, true, tie, tie},
        {"win comes first", winAndLose, true, tie + 1, tie},
    };
    testing_support::LogCapture log;
    for (const Case& c : cases) {
        // Each case must start from the same draw, because the expected goals are computed from
        // it.
        engine::Random::Seed(levelSeed);
        auto m = c.userIsA ? userA() : userB();
        MatchSimulation::SimulateMatch(m.get(), c.o);
        EXPECT_EQ(m->GoalA, c.goalA) << c.name;
        EXPECT_EQ(m->GoalB, c.goalB) << c.name;
        EXPECT_TRUE(m->IsDone) << c.name;
    }
    // One capture spans all cases, so only the malformed detail may log this; the two readable
    // ones must not.
    EXPECT_EQ(log.Count("Debug_IsUsingOtherResultDetail"), 1);

    // Overrides never touch a match without the user.
    engine::Random::Seed(levelSeed);
    Match plain(0, MakeTeam("AAA", 3), MakeTeam("BBB", 3), true);
    MatchSimulation::SimulateMatch(&plain, win);
    EXPECT_EQ(plain.GoalA, plain.GoalB);
    // A null match must be tolerated; getting past this line is the whole check.
    MatchSimulation::SimulateMatch(nullptr, win);
}

TEST(MatchSimulation, OverrideOfAWinnerSwapsToTheUsersSide)
{
    // The seeds bring raw scores of many kinds, and each must end as a win for the user.
    for (uint64_t seed = 1; seed < 200; ++seed) {
        engine::Random::Seed(seed);
        Match m(0, MakeTeam("USR", 3, true), MakeTeam("OPP", 3), true);
        UserResultOverrides win;
        win.AlwaysWin = true;
        MatchSimulation::SimulateMatch(&m, win);
        ASSERT_GT(m.GoalA, m.GoalB) << seed;
        // The counts must follow the forced result and not the raw one, and be added once.
        ASSERT_EQ(m.TeamA->WinCount, 1);
        ASSERT_EQ(m.TeamB->LoseCount, 1);
    }
}

TEST(MatchSimulation, IncreaseTeamStatsCountsEveryCall)
{
    Match m(0, MakeTeam("AAA", 3), MakeTeam("BBB", 3), true);
    m.GoalA = 2;
    m.GoalB = 2;
    // The match being done already does not stop a second count, so callers must call this once
    // for each result.
    MatchSimulation::IncreaseTeamStats(m);
    MatchSimulation::IncreaseTeamStats(m);
    EXPECT_EQ(m.TeamA->DrawCount, 2);
    EXPECT_EQ(m.TeamB->F, 4);
    m.GoalB = 3;
    MatchSimulation::IncreaseTeamStats(m);
    EXPECT_EQ(m.TeamB->WinCount, 1);
    EXPECT_EQ(m.TeamA->LoseCount, 1);
    // Goals against add up over the three calls: 2 + 2 + 3.
    EXPECT_EQ(m.TeamA->A, 7);
    EXPECT_TRUE(m.IsDone);
}

TEST(MatchSimulation, TableOrderIsPointsGoalDifferenceGoalsAndStable)
{
    auto make = [](const std::string& id, int w, int d, int f, int a) {
        auto t = MakeTeam(id, 3);
        t->WinCount = w;
        t->DrawCount = d;
        t->F = f;
        t->A = a;
        return t;
    };
    // T3 leads with an extra draw. The rest are level on points: T5 has a difference of +3, T4 is
    // at +2 with 6 goals, and T1 and T2 are equal in everything, so they keep their input order.
    TeamList input{make("T1", 2, 0, 5, 3), make("T2", 2, 0, 5, 3), make("T3", 2, 1, 1, 1),
                   make("T4", 2, 0, 6, 4), make("T5", 2, 0, 4, 1)};
    TeamList sorted = MatchSimulation::SortTeamsByPoint(input);
    std::vector<std::string> order;
    for (auto& t : sorted)
        order.push_back(t->Id);
    EXPECT_EQ(order, (std::vector<std::string>{"T3", "T5", "T4", "T1", "T2"}));
    EXPECT_EQ(input[0]->Id, "T1"); // the input is not changed

    App::Single::RRLeague league;
    // Copies the pointers only: the league and the input share their Team objects.
    league.Teams = input;
    MatchSimulation::SortRRLeagueTeams(league);
    EXPECT_EQ(league.Teams[0]->Id, "T3");
    EXPECT_EQ(league.Teams[0]->PrePos, 0); // a fresh table shows no movement
    EXPECT_EQ(league.Teams[0]->CurPos, 1);
    // The last team is T2. Nine wins take it from fifth to first, and the second sort must keep
    // the old place in PrePos.
    league.Teams[4]->WinCount = 9;
    MatchSimulation::SortRRLeagueTeams(league);
    EXPECT_EQ(league.Teams[0]->Id, "T2");
    EXPECT_EQ(league.Teams[0]->PrePos, 5);
    EXPECT_EQ(league.Teams[0]->PosStatus(), Team::PosEnum::Up);

    // A snapshot joins the teams' copies with slashes, and an empty list gives an empty text.
    EXPECT_EQ(MatchSimulation::GetTeamsSnapshot({}), "");
    EXPECT_EQ(MatchSimulation::GetTeamsSnapshot({league.Teams[0], league.Teams[1]}),
              league.Teams[0]->Copy() + "/" + league.Teams[1]->Copy());
}

TEST(MatchSimulation, TeamDataIsReadLeniently)
{
    testing_support::LogCapture log;
    TeamList teams = MatchSimulation::ParseTeams(
        R"([{"Name":"Aland","Id":"ALA","Level":2,"ColorStr":"Blue","Region":"EU","Nick":"x"},
            {"Name":"No Id"},
            {"Name":"A+B","Id":"ABX"},
            {"Name":"Again","Id":"ALA"},
            {"Name":"Bland","Id":"BLA"}])",
        "fixture");
    // The entry without an id, the one with a plus sign in its name and the repeated id are
    // dropped, each with its own log line. The unknown member Nick does no harm, and BLA is kept
    // although it has no level.
    ASSERT_EQ(teams.size(), 2u);
    EXPECT_EQ(teams[0]->Level, 2);
    EXPECT_EQ(teams[1]->Id, "BLA");
    EXPECT_EQ(log.Count("left out"), 3);

    // Here the fault is in the form of the data, so no team is returned and the error names the
    // source passed in.
    for (const char* broken : {"", "{", R"({"Name":"x"})", R"([{"Name":"x","Level":"high"}])", "[1]", "[{]"}) {
        log.Clear();
        EXPECT_TRUE(MatchSimulation::ParseTeams(broken, "broken").empty()) << broken;
        EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "broken")) << broken;
    }
    EXPECT_TRUE(MatchSimulation::GetTeamsFromData("Data/no_such_file").empty());
}

TEST(MatchSimulation, TeamDataGivesNewTeamsOnEveryCall)
{
    TeamList first = MatchSimulation::GetTeamsFromData("Data/nation_teams");
    TeamList second = MatchSimulation::GetTeamsFromData("Data/nation_teams");
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    // Teams carry the counts of a running tournament. If two calls shared the objects, the wins of
    // one tournament would show up in the other.
    EXPECT_NE(first[0], second[0]);
    first[0]->WinCount = 3;
    EXPECT_EQ(second[0]->WinCount, 0);
}

} // namespace
