// The autoplay lines name the user's team and a place that fits the
// tournament, cups included: a finished cup's groups are emptied when its
// schedule shows the end, so the report cannot read them then.
#include "robustness/AutoplayRun.h"
#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

// What a finished tournament pays: a won cup 100, any other cup place
// nothing; a league by its place.
int ExpectedCoins(const std::string& mode, int position)
{
    if (mode == "GK")
        return position == 1 ? 100 : 0;
    if (position == 1) return 1000;
    if (position == 2) return 500;
    if (position == 3) return 300;
    if (position <= 10) return 100;
    if (position <= 17) return 50;
    return 0;
}

TEST(AutoplayReportTest, EveryFinishedTournamentNamesItsTeamAPlaceWithinItAndWhatItPaid)
{
    testing_support::TempFolder data;
    // Seed 1 plays a cup left in the groups, a league, then a cup won.
    robustness::AutoplayRun run(data.Path(), robustness::AutoplayOptions::Playing(3).Seed(1));
    ASSERT_TRUE(run.Started());
    ASSERT_EQ(run.Wait(std::chrono::seconds(240)), 0) << run.Log();
    const auto lines = run.Lines();
    ASSERT_EQ(lines.size(), 3u) << run.Output();
    int cups = 0;
    int champions = 0;
    int leagues = 0;
    for (const std::string& text : lines) {
        const auto line = nlohmann::json::parse(text);
        SCOPED_TRACE(text);
        const std::string mode = line["mode"];
        EXPECT_FALSE(line["team"].get<std::string>().empty());
        const int position = line["position"];
        EXPECT_GE(position, 1);
        if (mode == "GK") {
            ++cups;
            champions += position == 1;
        } else {
            ++leagues;
            EXPECT_LE(position, 20);
        }
        // Out in the groups of an 8-team cup is 5th, not the champion's 1st,
        // and pays nothing.
        EXPECT_EQ(line["coins"].get<int>(), ExpectedCoins(mode, position));
    }
    EXPECT_GE(cups, 2);
    EXPECT_GE(champions, 1) << "the run should include a won cup";
    EXPECT_GE(leagues, 1);
}

} // namespace
