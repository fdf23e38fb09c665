// The autoplay lines name the user's team and a place that fits the
// tournament, cups included: a finished cup's groups are emptied when its
// schedule shows the end, so the report cannot read them then.
#include "robustness/AutoplayRun.h"
#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(AutoplayReportTest, EveryFinishedTournamentNamesItsTeamAndAPlaceWithinIt)
{
    testing_support::TempFolder data;
    // Seed 3 plays a league, then two cups.
    robustness::AutoplayRun run(data.Path(), robustness::AutoplayOptions::Playing(3).Seed(3));
    ASSERT_TRUE(run.Started());
    ASSERT_EQ(run.Wait(std::chrono::seconds(240)), 0) << run.Log();
    const auto lines = run.Lines();
    ASSERT_EQ(lines.size(), 3u) << run.Output();
    int cups = 0;
    for (const std::string& text : lines) {
        const auto line = nlohmann::json::parse(text);
        SCOPED_TRACE(text);
        EXPECT_FALSE(line["team"].get<std::string>().empty());
        const int position = line["position"];
        EXPECT_GE(position, 1);
        if (line["mode"] == "GK") {
            ++cups;
            // Out in the groups of an 8-team cup is 5th, not the champion's 1st.
            if (position == 1) {
                EXPECT_GT(line["coins"].get<int>(), 0) << "a champion is paid";
            }
        } else {
            EXPECT_LE(position, 20);
        }
    }
    EXPECT_GE(cups, 1);
}

} // namespace
