// The computer keeper's save rate by level against one seeded set of shots
// spread over the goal mouth: it must rise with the level, and the corners
// must still beat the best keeper.
#include "KeeperRig.h"

#include "engine/core/Random.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using keeper_testing::KeeperRig;

TEST(KeeperSaveRateTest, SavesRiseWithLevelAndCornersBeatLevelSeven)
{
    testing_support::LogCapture capture;
    testing_support::HeadlessGame game;
    App::Stadium::KeeperLoader::IsKeeperNeverStupid = [] { return false; };
    KeeperRig rig(game);

    // The shots: aimed points inside the mouth, the same for every level.
    constexpr int SHOTS = 200;
    std::mt19937 aim(2020);
    std::uniform_real_distribution<float> xs(-3.45f, 3.45f), ys(0.15f, 2.3f);
    std::vector<glm::vec3> shots;
    for (int i = 0; i < SHOTS; ++i) shots.push_back({xs(aim), ys(aim), 0.0f});

    std::vector<double> rates;
    std::vector<double> cornerRates;
    for (int level = 1; level <= 7; ++level) {
        engine::Random::Seed(1000 + level);
        int saves = 0, corners = 0, cornerSaves = 0;
        for (const glm::vec3& shot : shots) {
            rig.NewKick(level);
            const bool isGoal = rig.Shoot(shot);
            saves += isGoal ? 0 : 1;
            if (std::abs(shot.x) > 2.9f && shot.y > 1.7f) {
                ++corners;
                cornerSaves += isGoal ? 0 : 1;
            }
        }
        rates.push_back(double(saves) / SHOTS);
        cornerRates.push_back(corners ? double(cornerSaves) / corners : 0.0);
        std::printf("level %d: saves %3d/%d = %5.1f%%, top corners %d/%d saved\n", level, saves, SHOTS,
                    100.0 * saves / SHOTS, cornerSaves, corners);
    }
    for (int i = 1; i < 7; ++i) EXPECT_GE(rates[i] + 0.02, rates[i - 1]) << "level " << i + 1;
    EXPECT_GT(rates[6], rates[0] + 0.3);
    EXPECT_LT(cornerRates[6], 0.8) << "level 7 must be beatable in the top corners";
}

} // namespace
