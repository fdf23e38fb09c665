// The computer keeper's save rate by level against one seeded set of shots
// spread over the goal mouth: it must rise with the level, and the corners
// must still beat level 7. VANTARO_KEEPER_SHOTS=200 prints the full table by
// level; the default keeps the sanitizer run short. The user's keeper (after
// a right swipe) saves mirrored kicks alike on both sides.
#include "KeeperRig.h"

#include "engine/core/Random.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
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
    const char* wanted = std::getenv("VANTARO_KEEPER_SHOTS");
    const int SHOTS = wanted && std::atoi(wanted) > 0 ? std::atoi(wanted) : 60;
    const bool fullTable = SHOTS >= 200;
    std::mt19937 aim(2020);
    std::uniform_real_distribution<float> xs(-3.45f, 3.45f), ys(0.15f, 2.3f);
    std::vector<glm::vec3> shots;
    for (int i = 0; i < SHOTS; ++i) shots.push_back({xs(aim), ys(aim), 0.0f});
    // Every set holds the four top corners twice, so the corner check never rests on luck.
    for (const float x : {-3.2f, 3.2f, -3.0f, 3.0f}) {
        shots.push_back({x, 2.1f, 0.0f});
        shots.push_back({x, 1.9f, 0.0f});
    }

    const std::vector<int> levels = fullTable ? std::vector<int>{1, 2, 3, 4, 5, 6, 7} : std::vector<int>{1, 3, 5, 7};
    std::vector<double> rates;
    std::vector<double> cornerRates;
    for (const int level : levels) {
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
        const int total = int(shots.size());
        rates.push_back(double(saves) / total);
        cornerRates.push_back(corners ? double(cornerSaves) / corners : 0.0);
        std::printf("level %d: saves %3d/%d = %5.1f%%, top corners %d/%d saved\n", level, saves, total,
                    100.0 * saves / total, cornerSaves, corners);
    }
    for (std::size_t i = 1; i < rates.size(); ++i) EXPECT_GE(rates[i] + 0.02, rates[i - 1]) << "level " << levels[i];
    EXPECT_GT(rates.back(), rates.front() + 0.3);
    EXPECT_LT(cornerRates.back(), 0.8) << "level 7 must be beatable in the top corners";
}

// Kicks at random points of a cell of the aim plane as the keeper sees it (its
// left is +x), and the same points mirrored to its right: the user's keeper,
// following the real ball, must save both sides alike (1,000 kicks a side),
// and a ball in the middle at waist-to-chest height as often as a low one.
struct Cell {
    const char* name;
    float x0, x1, y0, y1;
};

void PrintTo(const Cell& cell, std::ostream* out) { *out << cell.name; }

constexpr int KICKS = 1000;
constexpr float AIM_Z = -0.7f; // the opponent's aim area

class KeeperSaveRateMirroredKicks : public ::testing::Test {
protected:
    KeeperSaveRateMirroredKicks()
    {
        App::Stadium::KeeperLoader::IsKeeperNeverStupid = [] { return false; };
        rig.withLook = false;
    }

    // Percent saved of the cell's kicks on the keeper's left, then on his right.
    std::array<double, 2> SaveRates(const Cell& cell)
    {
        std::array<double, 2> rates{};
        for (const float mirror : {1.0f, -1.0f}) {
            std::mt19937 aim(31);
            std::uniform_real_distribution<float> xs(cell.x0, cell.x1), ys(cell.y0, cell.y1);
            int saves = 0;
            for (int i = 0; i < KICKS; ++i) {
                const float x = xs(aim);
                const glm::vec3 target(mirror * x, ys(aim), AIM_Z);
                rig.NewKick(App::Stadium::KeeperControl::USER_LEVEL);
                // A ball turned back before the line can only be a save: no need
                // to wait for the ball to settle. One still held never went in either.
                rig.launcher->Shoot(target, rig.ball, false, false);
                const engine::Rigidbody* body = rig.ball->MyRigidbody;
                game.RunUntil([&] { return rig.decided || (body->Velocity().z < 0.0f && body->Position().z < 0.0f); }, 4.0);
                saves += rig.decided && rig.goal ? 0 : 1;
            }
            rates[mirror > 0.0f ? 0 : 1] = 100.0 * saves / KICKS;
        }
        std::printf("%-10s left %5.1f%%  right %5.1f%%  (%d kicks each)\n", cell.name, rates[0], rates[1], KICKS);
        EXPECT_NEAR(rates[0], rates[1], 5.0) << cell.name;
        return rates;
    }

    testing_support::LogCapture capture;
    testing_support::HeadlessGame game;
    KeeperRig rig{game};
};

// One test a side cell, so the runner can spread them over its cores.
class KeeperSaveRateMirroredSideKicks : public KeeperSaveRateMirroredKicks, public ::testing::WithParamInterface<Cell> {};

TEST_P(KeeperSaveRateMirroredSideKicks, AreSavedAsOftenOnEitherSide) { SaveRates(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cells, KeeperSaveRateMirroredSideKicks,
                         ::testing::Values(Cell{"side low", 1.2f, 3.2f, 0.3f, 0.9f}, Cell{"side mid", 1.2f, 3.2f, 0.9f, 1.5f},
                                           Cell{"side high", 1.2f, 3.2f, 1.5f, 2.2f}),
                         [](const ::testing::TestParamInfo<Cell>& test) {
                             std::string name = test.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(KeeperSaveRateMirroredKicks, MiddleBallsAreSavedAsOftenOnEitherSideAndChestHighAsLow)
{
    const std::array<double, 2> low = SaveRates({"middle low", 0.0f, 1.2f, 0.3f, 0.9f});
    const std::array<double, 2> mid = SaveRates({"middle mid", 0.0f, 1.2f, 0.9f, 1.5f});
    EXPECT_GE((mid[0] + mid[1]) * 0.5, (low[0] + low[1]) * 0.5 - 5.0)
        << "a chest-high ball in the middle must be saved as often as a low one";
}

} // namespace
