// The kits of every pair of shipped teams, user against opponent, stay apart
// also for a red-green colour-blind player, each side in a kit of its own.
#include "common/ColorPool.h"
#include "tournaments/KitColors.h"
#include "tournaments/Match.h"
#include "tournaments/MatchSimulation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using App::KitColors;
using App::Match;
using App::TeamPtr;

std::map<std::string, TeamPtr> ShippedTeams()
{
    std::map<std::string, TeamPtr> byId;
    for (TeamPtr& team : App::MatchSimulation::GetTeamsFromData("Data/nation_teams"))
        byId[team->Id] = team;
    return byId;
}

// The two kits as the match resolves them, with `user` as the user's team.
std::pair<glm::vec4, glm::vec4> Kits(const TeamPtr& user, const TeamPtr& oppo)
{
    user->IsUser = true;
    oppo->IsUser = false;
    Match m(1, user, oppo, true);
    m.SetTeamColor();
    user->IsUser = false;
    return {user->MyColor, oppo->MyColor};
}

TEST(ShippedKits, EveryTeamHasAChangeKitOfItsOwn)
{
    for (const auto& [id, team] : ShippedTeams()) {
        EXPECT_FALSE(team->ChangeColorStr.empty()) << id;
        EXPECT_FALSE(KitColors::Clash(Match::ParseTeamColor(team->ColorStr), KitColors::ChangeKitOf(*team)))
            << id << ": " << team->ColorStr << " and " << team->ChangeColorStr;
    }
}

TEST(ShippedKits, NamedPairs)
{
    struct Case {
        const char* user;
        const char* oppo;
        const char* oppoKit; // the colour name the opponent wears
    };
    const Case cases[] = {
        {"ESP", "BRA", "Blue"},     // red against green
        {"BRA", "ESP", "White"},
        {"POR", "CMR", "White"},    // dark red against dark green
        {"NED", "ESP", "White"},    // orange against red
        {"ESP", "NED", "BlueBold"},
        {"FRA", "SCO", "White"},    // blue against dark blue
        {"GER", "ENG", "BlueBold"}, // both white
        {"ENG", "GER", "Black"},
        {"ESP", "DEN", "White"},    // both red
        {"ITA", "ESP", "Red"},      // apart already
        {"GER", "ARG", "BlueLight"},
        {"POR", "ESP", "Red"},      // dark red is dark enough beside red
    };
    auto teams = ShippedTeams();
    for (const Case& c : cases) {
        ASSERT_TRUE(teams.count(c.user) && teams.count(c.oppo)) << c.user << " v " << c.oppo;
        const auto [user, oppo] = Kits(teams[c.user], teams[c.oppo]);
        EXPECT_EQ(user, Match::ParseTeamColor(teams[c.user]->ColorStr)) << c.user << " v " << c.oppo;
        EXPECT_EQ(oppo, Match::ParseTeamColor(c.oppoKit)) << c.user << " v " << c.oppo;
    }
}

TEST(ShippedKits, EveryPairStaysApartAsADeuteranopeSeesIt)
{
    auto teams = ShippedTeams();
    int pairs = 0, switched = 0, sameColour = 0;
    for (const auto& [userId, user] : teams) {
        for (const auto& [oppoId, oppo] : teams) {
            if (userId == oppoId)
                continue;
            ++pairs;
            const glm::vec4 first = Match::ParseTeamColor(oppo->ColorStr);
            const auto [u, o] = Kits(user, oppo);
            const std::string what = userId + " v " + oppoId;
            EXPECT_GE(KitColors::SeenDistance(u, o), KitColors::CLASH_DELTA_E) << what;
            // First kit unless it clashes; then the team's own change kit, never a stand-in.
            if (KitColors::Clash(u, first)) {
                ++switched;
                sameColour += u == first;
                EXPECT_EQ(o, KitColors::ChangeKitOf(*oppo)) << what;
            } else {
                EXPECT_EQ(o, first) << what;
            }
        }
    }
    ::testing::Test::RecordProperty("pairs", pairs);
    ::testing::Test::RecordProperty("switched", switched);
    ::testing::Test::RecordProperty("switched_for_equal_colours", sameColour);
    // The colour-blind rule changes kits beyond the pairs of equal colours.
    EXPECT_GT(switched, sameColour);
    EXPECT_LT(switched, pairs / 2);
}

} // namespace
