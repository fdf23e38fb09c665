/*
 * Checks the launch geometry against the projectile formulas, worked out again here rather than
 * read from the game. A headless launcher is turned to given directions and its holder's up axis
 * compared; the angle solver and the arc sampler are static calls and need no game.
 */
#include "base/AppActions.h"
#include "match/ArcLoader.h"
#include "match/BallLauncher.h"
#include "match/BallLoader.h"
#include "match/BasicStadium.h"
#include "match/MatchPrefs.h"
#include "match/SimpleKicker.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using App::Stadium::BallLauncher;

TEST(BallLauncherTest, HolderUpAxisIsTheLaunchDirection)
{
    testing_support::HeadlessGame game;
    BallLauncher* launcher = BallLauncher::Build(nullptr, {0.0f, 0.11f, -11.0f});
    const glm::vec3 planars[] = {{0, 0, 1}, {0.3f, 0, 1}, {-0.4f, 0, 1}, {1, 0, 0.2f}};
    for (const glm::vec3& planar : planars) {
        for (float deg : {0.0f, 5.0f, 12.5f, 30.0f, 60.0f}) {
            // SetDirection takes degrees, while LaunchAngle and ProjectileArcPoints work in
            // radians.
            launcher->SetDirection(planar, deg);
            const glm::vec3 p = glm::normalize(planar);
            const float th = glm::radians(deg);
            const glm::vec3 expected = std::cos(th) * p + std::sin(th) * glm::vec3(0, 1, 0);
            const glm::vec3 up = launcher->GetRefs().holder->Up();
            EXPECT_NEAR(glm::distance(up, expected), 0.0f, 1e-4f) << deg << " deg, planar x " << planar.x;
        }
    }
}

TEST(BallLauncherTest, LaunchAngleSolvesBothArcsOrNone)
{
    float a0 = 1.0f, a1 = 1.0f;
    ASSERT_TRUE(BallLauncher::LaunchAngle(20.0f, 11.0f, 1.0f, 9.81f, a0, a1));
    // The first angle is the higher arc, the second the flatter one.
    EXPECT_GT(a0, a1);
    // Both pass through the point.
    for (float a : {a0, a1}) {
        const float t = 11.0f / (20.0f * std::cos(a));
        EXPECT_NEAR(20.0f * std::sin(a) * t - 9.81f * t * t / 2.0f, 1.0f, 1e-3f);
    }
    // At speed 5 the flat range is at most 25 / 9.81, about 2.5, so 11 is out of reach. Both
    // angles still hold the earlier solutions, so the zeros prove the failed call overwrites them.
    EXPECT_FALSE(BallLauncher::LaunchAngle(5.0f, 11.0f, 1.0f, 9.81f, a0, a1));
    EXPECT_EQ(a0, 0.0f);
    EXPECT_EQ(a1, 0.0f);
}

TEST(ArcLoaderTest, ArcPointsFollowTheParabola)
{
    const auto points = App::Stadium::ArcLoader::ProjectileArcPoints(10, 20.0f, 11.0f, 9.81f, 0.1f);
    // Ten segments have eleven ends, start and target included.
    ASSERT_EQ(points.size(), 11u);
    EXPECT_FLOAT_EQ(points.front().x, 0.0f);
    EXPECT_FLOAT_EQ(points.front().y, 0.0f);
    EXPECT_FLOAT_EQ(points.back().x, 11.0f);
    const float t = 11.0f / (20.0f * std::cos(0.1f));
    EXPECT_NEAR(points.back().y, 20.0f * std::sin(0.1f) * t - 9.81f * t * t / 2.0f, 1e-4f);
}

} // namespace
