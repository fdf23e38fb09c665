// The autoplay lines name the user's team and a place that fits the
// tournament, cups included: a finished cup's groups are emptied when its
// schedule shows the end, so the report cannot read them then.
#include "robustness/AutoplayRun.h"
#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <sstream>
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

// What scripts/play shows without a display: the same tournament as the
// JSON line tells, in words, one line per user match of a cup.
TEST(AutoplayReportTest, TheDemoPrintsASummaryForPeopleAndNoJson)
{
    testing_support::TempFolder json;
    robustness::AutoplayRun line(json.Path(), robustness::AutoplayOptions::Playing(1).Seed(1));
    testing_support::TempFolder words;
    robustness::AutoplayRun demo(words.Path(), robustness::AutoplayOptions::Playing(1).Seed(1).Demo());
    ASSERT_TRUE(line.Started() && demo.Started());
    ASSERT_EQ(line.Wait(std::chrono::seconds(240)), 0) << line.Log();
    ASSERT_EQ(demo.Wait(std::chrono::seconds(240)), 0) << demo.Log();
    ASSERT_EQ(line.Lines().size(), 1u) << line.Output();
    const auto report = nlohmann::json::parse(line.Lines()[0]);
    ASSERT_EQ(report["mode"], "GK") << "seed 1 starts with a cup";

    const std::string text = demo.Output();
    EXPECT_TRUE(demo.Lines().empty()) << text;
    EXPECT_NE(text.find("(cup, "), std::string::npos) << text;
    EXPECT_NE(text.find("playing as "), std::string::npos) << text;
    EXPECT_NE(text.find("went out in the group stage."), std::string::npos) << text;
    EXPECT_NE(text.find("Coins earned: " + std::to_string(report["coins"].get<int>())), std::string::npos) << text;
    const std::regex score("^  \\S.* [0-9]+-[0-9]+ \\S.*$");
    int matchLines = 0;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        matchLines += std::regex_match(l, score) ? 1 : 0;
    EXPECT_GE(matchLines, 3) << "the three group matches: " << text;
}

} // namespace
