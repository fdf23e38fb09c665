// `vantaro sim`: the documented shapes, reproducible with a seed, and clear
// failures for a command line it does not understand.
#include "shell/SimulationCommand.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

using App::Single::SimulationCommand;

// Output and error text are kept apart so that a test can check that a refused command line prints
// nothing on the normal stream.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// Runs the command in process, with string streams taking the place of the console. The arguments
// start at the name of the simulation, without a program name, so an empty list stands for a bare
// call.
Result Sim(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    int status = SimulationCommand::Run(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(SimulationCommand, GoalsCountsEveryResult)
{
    Result r = Sim({"goals", "5", "1", "--count", "2000", "--seed", "4"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["levels"], nlohmann::json::array({5, 1}));
    EXPECT_EQ(doc["knockout"], false);
    EXPECT_EQ(doc["count"], 2000);
    int total = 0;
    int home = 0;
    int away = 0;
    // Each key of scores is a result such as "3-1" and its value is how many matches ended that
    // way, so the values must add up to --count.
    for (auto& [score, n] : doc["scores"].items()) {
        total += n.get<int>();
        // For "3-1" the dash is at index 1, so the first part is 3 and the part from index 2 is 1.
        // A draw falls to the away side below, which only makes the later check that home wins
        // more often harder to pass.
        int a = std::stoi(score.substr(0, score.find('-')));
        int b = std::stoi(score.substr(score.find('-') + 1));
        (a > b ? home : away) += n.get<int>();
    }
    EXPECT_EQ(total, 2000);
    EXPECT_GT(home, away); // the stronger side wins more often
    // The same seed must give the same text to the last character, not just similar totals.
    EXPECT_EQ(Sim({"goals", "5", "1", "--count", "2000", "--seed", "4"}).out, r.out);

    // No seed is given here, so the check below has to hold for whatever results come up: a
    // knockout match may not end level.
    auto ko = nlohmann::json::parse(Sim({"goals", "3", "3", "--knockout", "--count", "500"}).out);
    EXPECT_EQ(ko["knockout"], true);
    for (auto& [score, n] : ko["scores"].items())
        EXPECT_NE(score.substr(0, score.find('-')), score.substr(score.find('-') + 1)) << score;
}

TEST(SimulationCommand, CupPrintsGroupsRoundsAndChampion)
{
    // The capture has to exist before the run, since the log is searched for errors after it.
    testing_support::LogCapture quiet;
    Result r = Sim({"cup", "gk_globe", "--seed", "9", "--team", "ESP"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["id"], "gk_globe");
    EXPECT_EQ(doc["teams"], 32);
    EXPECT_EQ(doc["userTeam"], "ESP");
    ASSERT_EQ(doc["groups"].size(), 8u);
    for (auto& g : doc["groups"]) {
        ASSERT_EQ(g["table"].size(), 4u);
        int qualified = 0;
        for (auto& row : g["table"]) {
            for (const char* m : {"id", "W", "D", "L", "F", "A", "points", "qualified", "playoff"})
                EXPECT_TRUE(row.contains(m)) << m;
            qualified += row["qualified"].get<bool>();
        }
        EXPECT_LE(qualified, 2);
    }
    // Three group rounds are always there. A cup of 8 groups has 7 rounds in full, and a shorter
    // list must go with a null champion, because the final was then not among the rounds played.
    ASSERT_GE(doc["rounds"].size(), 3u);
    EXPECT_EQ(doc["rounds"][0]["matches"].size(), 2u); // the user's group only
    auto& m = doc["rounds"][0]["matches"][0];
    for (const char* member : {"home", "away", "goalsHome", "goalsAway"})
        EXPECT_TRUE(m.contains(member)) << member;
    if (doc["rounds"].size() == 7u) {
        EXPECT_TRUE(doc["champion"].is_string());
    } else {
        EXPECT_TRUE(doc["champion"].is_null());
    }
    EXPECT_FALSE(quiet.Contains(engine::LogPriority::Error, "")) << quiet.All();
    EXPECT_EQ(Sim({"cup", "gk_globe", "--seed", "9", "--team", "ESP"}).out, r.out);
}

TEST(SimulationCommand, LeaguePrintsEveryRoundAndTheTable)
{
    testing_support::LogCapture quiet;
    Result r = Sim({"league", "rr_world_elite", "--seed", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["id"], "rr_world_elite");
    // No --team was passed, so the command has to pick the user's team itself.
    EXPECT_EQ(doc["userTeam"], "GER");
    // Twenty teams each meet 19 others twice, which makes 38 rounds of 10 matches.
    ASSERT_EQ(doc["rounds"].size(), 38u);
    EXPECT_EQ(doc["rounds"][37]["matches"].size(), 10u);
    ASSERT_EQ(doc["table"].size(), 20u);
    // Starts above any reachable total (38 wins at 3 points are 114), so the first row passes and
    // each later row may have at most the points of the row before it.
    int lastPoints = 1000;
    for (size_t i = 0; i < 20; ++i) {
        auto& row = doc["table"][i];
        EXPECT_EQ(row["position"], static_cast<int>(i + 1));
        EXPECT_EQ(row["W"].get<int>() + row["D"].get<int>() + row["L"].get<int>(), 38);
        EXPECT_EQ(row["GD"], row["F"].get<int>() - row["A"].get<int>());
        EXPECT_LE(row["points"].get<int>(), lastPoints);
        lastPoints = row["points"].get<int>();
    }
    // A run that went as it should reports no errors (the reward once logged
    // one for the on-screen coin counter a simulation does not have).
    EXPECT_FALSE(quiet.Contains(engine::LogPriority::Error, "")) << quiet.All();
}

TEST(SimulationCommand, CommandLinesItDoesNotUnderstandFailClearly)
{
    testing_support::LogCapture quiet;
    struct Case { std::vector<std::string> args; int status; const char* says; };
    // The last member is only a fragment looked for in the error text, so the wording around it
    // may change. A count of 0 is refused rather than run as an empty simulation, and --knockout
    // is an option of goals that cup does not take.
    const Case cases[] = {
        {{}, 2, "usage"},
        {{"dance"}, 2, "unknown simulation"},
        {{"goals", "5"}, 2, "levels"},
        {{"goals", "5", "x"}, 2, "levels"},
        {{"goals", "5", "3", "--count", "0"}, 2, "--count"},
        {{"goals", "5", "3", "--seed"}, 2, "--seed"},
        {{"goals", "5", "3", "--fast"}, 2, "unknown option"},
        {{"cup", "no_such_cup"}, 2, "no cup"},
        {{"cup", "gk_harbour", "--team", "BRA"}, 2, "does not play"},
        {{"league", "no_such_league"}, 2, "no league"},
        {{"league", "rr_challengers", "--team", "BRA"}, 2, "does not play"},
        {{"cup", "gk_harbour", "--knockout"}, 2, "--knockout"},
    };
    for (const Case& c : cases) {
        Result r = Sim(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

} // namespace
