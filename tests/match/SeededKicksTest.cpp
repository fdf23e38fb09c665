// The seeded save-rate runs on the real stadium, kick by kick, against the
// list recorded in golden/seeded_kicks.txt: outcome, goal area and the
// ball's exact position when each kick was decided. Work on speed must leave
// every line as it is; a change of play that moves a result on purpose
// records the list again with VANTARO_UPDATE_GOLDEN=1 (and says so in its
// commit). The list is the start of what bench_stadium_match writes with
// VANTARO_KICK_LOG for its full tables.
#include "engine/core/Random.h"
#include "support/LogCapture.h"
#include "support/SeededMatches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testing_support::SeededMatchRunner;

std::filesystem::path GoldenFile()
{
    return std::filesystem::path(VANTARO_SOURCE_DIR) / "tests" / "match" / "golden" / "seeded_kicks.txt";
}

std::vector<std::string> ReadLines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// The same runs as the benchmark's tables, cut short: whole matches until
// enough kicks were taken, and the first kicks of a few keeper cells.
std::vector<std::string> PlaySeededKicks()
{
    std::vector<std::string> log;
    const std::vector<glm::vec3> shots = testing_support::SeededShots();
    for (const int level : {1, 4, 7}) {
        SeededMatchRunner runner(&log, "keeper level " + std::to_string(level));
        engine::Random::Seed(1000 + uint64_t(level));
        runner.Play([&] { return runner.Counts().userShots >= 15; }, shots, true, level);
    }
    for (const bool right : {true, false}) {
        SeededMatchRunner runner(&log, right ? "user keeper right swipe" : "user keeper wrong swipe");
        engine::Random::Seed(right ? 7 : 8);
        runner.Play([&] { return runner.Counts().oppoKicks >= 10; }, shots, right, 0);
    }
    for (const size_t cell : {0u, 5u, 7u, 10u}) {
        const testing_support::CellKicks kicks = testing_support::KickAtUserKeeper(cell, 6, &log);
        EXPECT_FALSE(kicks.failed) << testing_support::KeeperCells()[cell].name;
    }
    return log;
}

TEST(SeededKicksTest, EveryKickEndsAsRecorded)
{
    testing_support::LogCapture capture;
    const std::vector<std::string> played = PlaySeededKicks();
    ASSERT_FALSE(played.empty());
    if (const char* update = std::getenv("VANTARO_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::filesystem::create_directories(GoldenFile().parent_path());
        std::ofstream out(GoldenFile());
        for (const std::string& line : played) out << line << '\n';
        GTEST_SKIP() << "recorded " << played.size() << " kicks in " << GoldenFile();
    }
    const std::vector<std::string> recorded = ReadLines(GoldenFile());
    ASSERT_FALSE(recorded.empty()) << "no recorded kicks in " << GoldenFile();
    int shown = 0;
    for (size_t i = 0; i < std::max(played.size(), recorded.size()) && shown < 10; ++i) {
        const std::string& now = i < played.size() ? played[i] : std::string("(no kick)");
        const std::string& then = i < recorded.size() ? recorded[i] : std::string("(no kick)");
        if (now != then) {
            ADD_FAILURE() << "kick " << i + 1 << " of the list\n  recorded: " << then << "\n  played:   " << now;
            ++shown;
        }
    }
    EXPECT_EQ(played.size(), recorded.size());
}

} // namespace
