#include "MatchFixture.h"

#include "engine/time/Time.h"

namespace {

using App::MatchStateLoader;
using match_test::MatchFixture;

// Kicks alternate A, B, A, B, ...: "G" scores, "S" is stopped.
struct RulesCase {
    const char* name;
    std::vector<std::string> kicks;
    bool drawAllowed;
    int goalA, goalB;
    int kicksPlayed;
};

class MatchRulesTest : public MatchFixture, public ::testing::WithParamInterface<RulesCase> {};

TEST_P(MatchRulesTest, EndsWhereTheRulesSay)
{
    const RulesCase& c = GetParam();
    flow->drawAllowed = c.drawAllowed;
    Begin(c.kicks);
    ASSERT_TRUE(PlayToEnd());
    EXPECT_EQ(flow->endMatchCalls, 1);
    EXPECT_EQ(match->GoalA, c.goalA);
    EXPECT_EQ(match->GoalB, c.goalB);
    EXPECT_EQ(events.createMatches, c.kicksPlayed);
    EXPECT_EQ(loader->TeamATurn() + loader->TeamBTurn(), c.kicksPlayed);
    // The first kick has no fade in; every later one has.
    EXPECT_EQ(flow->fadeIns, c.kicksPlayed - 1);
    // Nothing more happens after the end.
    game.Advance(10.0);
    EXPECT_EQ(events.createMatches, c.kicksPlayed);
    EXPECT_EQ(flow->endMatchCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchRulesTest,
    ::testing::Values(
        // 3-1 after three rounds; A's fourth goal ends it before B's fourth kick (1 + 2 < 4).
        RulesCase{"AheadByMoreThanBCanReach", {"G", "G", "G", "S", "G", "S", "G"}, false, 4, 1, 7},
        // 3-0 after three rounds already ends it (0 + 2 < 3).
        RulesCase{"ThreeNilAfterThree", {"G", "S", "G", "S", "G", "S"}, false, 3, 0, 6},
        // The user's side trails 0-3 with two kicks left.
        RulesCase{"TrailingSideOutOfKicks", {"S", "G", "S", "G", "S", "G"}, false, 0, 3, 6},
        RulesCase{"FiveFiveDrawWhereAllowed", std::vector<std::string>(10, "G"), true, 5, 5, 10},
        RulesCase{"SuddenDeathInAKnockOut",
                  {"G", "G", "G", "G", "G", "G", "G", "G", "G", "G", "G", "S"}, false, 6, 5, 12},
        RulesCase{"SuddenDeathNeverEndsAfterTheFirstKick",
                  {"S", "S", "S", "S", "S", "S", "S", "S", "S", "S", "G", "G", "S", "G"}, false, 1, 2, 14}),
    [](const ::testing::TestParamInfo<RulesCase>& test) { return std::string(test.param.name); });

} // namespace
