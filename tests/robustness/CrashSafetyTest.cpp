// The game killed with SIGKILL while it plays and saves, over and over on
// the same data folders: after every kill the store opens, each saved
// tournament can be played on (or is not there at all), and the player's
// coins and cups never go back. The kill moments are random within twice the
// time the game takes to its first save on this machine and build, so about
// half the kills land in play; a few games run side by side to keep it short.
#include "robustness/AutoplayRun.h"
#include "robustness/StoreSnapshot.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono;
using robustness::AutoplayOptions;
using robustness::AutoplayRun;
using robustness::StoreSnapshot;

constexpr int KILLS = 100;
constexpr int LANES = 6;

// Starts the game and waits until its log shows a tournament save; the
// time it took, or nullopt when none came.
std::optional<milliseconds> TimeToFirstSave(const std::filesystem::path& data)
{
    const auto start = steady_clock::now();
    AutoplayRun run(data, AutoplayOptions::Playing(1000));
    while (steady_clock::now() - start < seconds(60)) {
        if (run.Log().find("[Save] Id=") != std::string::npos)
            return duration_cast<milliseconds>(steady_clock::now() - start);
        std::this_thread::sleep_for(milliseconds(2));
    }
    return std::nullopt;
}

struct Lane {
    testing_support::TempFolder data;
    std::unique_ptr<AutoplayRun> run;
    steady_clock::time_point killAt;
    StoreSnapshot last;
};

TEST(CrashSafetyTest, KilledAtRandomMomentsTheSavesStayReadableAndProgressNeverGoesBack)
{
    ASSERT_TRUE(std::filesystem::exists(AutoplayRun::Binary())) << AutoplayRun::Binary();
    std::vector<Lane> lanes(LANES);
    const auto firstSave = TimeToFirstSave(lanes[0].data.Path());
    ASSERT_TRUE(firstSave) << "the game never saved a tournament within a minute";
    lanes[0].last = StoreSnapshot::Read(lanes[0].data.Path());
    ASSERT_EQ(lanes[0].last.Problems(), "");

    std::mt19937 rng(20201);
    const milliseconds window = std::clamp(*firstSave * 2, milliseconds(100), milliseconds(3000));
    std::uniform_int_distribution<long> delay(0, window.count());
    auto start = [&](Lane& lane) {
        lane.run = std::make_unique<AutoplayRun>(lane.data.Path(), AutoplayOptions::Playing(1000));
        lane.killAt = steady_clock::now() + milliseconds(delay(rng));
    };
    for (Lane& lane : lanes)
        start(lane);

    int kills = 1; // the first save above ended in a kill too
    int killsWithSaves = 0;
    while (kills < KILLS) {
        Lane& lane = *std::min_element(lanes.begin(), lanes.end(),
                                       [](const Lane& a, const Lane& b) { return a.killAt < b.killAt; });
        std::this_thread::sleep_until(lane.killAt);
        ASSERT_TRUE(lane.run->Started());
        lane.run.reset(); // SIGKILL
        ++kills;

        const StoreSnapshot now = StoreSnapshot::Read(lane.data.Path());
        ASSERT_EQ(now.Problems(), "") << "after kill " << kills;
        ASSERT_GE(now.Coins, lane.last.Coins) << "after kill " << kills;
        ASSERT_GE(now.MaxCoins, lane.last.MaxCoins) << "after kill " << kills;
        ASSERT_GE(now.Cups, lane.last.Cups) << "after kill " << kills;
        killsWithSaves += now.Saves.empty() ? 0 : 1;
        lane.last = now;
        start(lane);
    }
    for (Lane& lane : lanes)
        lane.run.reset();

    int coins = 0;
    int cups = 0;
    for (const Lane& lane : lanes) {
        coins += lane.last.Coins;
        cups += lane.last.Cups;
    }
    RecordProperty("first_save_ms", static_cast<int>(firstSave->count()));
    RecordProperty("kills_with_saves", killsWithSaves);
    std::printf("first save after %ld ms; %d kills within %ld ms of a start, %d with a save in the store; "
                "%d coins and %d cups won over %d folders\n",
                static_cast<long>(firstSave->count()), kills, static_cast<long>(window.count()), killsWithSaves, coins,
                cups, LANES);
    EXPECT_GT(killsWithSaves, 0);
}

} // namespace
