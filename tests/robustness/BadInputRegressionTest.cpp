// Faults that bad outside data brought to light (fuzzing and fault runs),
// each pinned down by the input that showed it.
#include "support/LogCapture.h"
#include "tournaments/MatchSimulation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using App::MatchSimulation;

// A team list with many broken entries kept only its first few dozen: each
// refused entry left the reader one level deeper, until "nested too deeply"
// refused the whole file, the good teams after them too.
TEST(BadInputRegressionTest, ManyBrokenTeamsDoNotCostTheGoodOnesAfterThem)
{
    testing_support::LogCapture log;
    std::string text = "[";
    for (int i = 0; i < 100; ++i)
        text += R"({"Name":"Broken","Id":)" + std::to_string(i) + "},";
    text += R"({"Name":"Brazil","Id":"BRA","Region":"SA","Level":5,"ColorStr":"Yellow"}])";

    const App::TeamList teams = MatchSimulation::ParseTeams(text, "teams");
    ASSERT_EQ(teams.size(), 1u) << log.All().substr(0, 2000);
    EXPECT_EQ(teams[0]->Id, "BRA");
    EXPECT_EQ(log.Count("left out"), 100);
}

} // namespace
