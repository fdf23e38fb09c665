/*
 * Shoots balls at a goal in the headless game and checks how each flight is judged and how near it
 * comes to its target. The fixture builds a stadium with a ball and a kicker, and a ShotLog
 * connected to the app's events gathers outcomes, hits and shots. Tests launch through the
 * kicker's launcher, advance game time and then read the log or the path recorded by a probe. The
 * ball starts at z = -11 and flies towards the goal line at z = 0; x runs sideways and y upward.
 */
#include "base/AppActions.h"
#include "engine/time/Time.h"
#include "match/BallLauncher.h"
#include "match/BallLoader.h"
#include "match/BasicStadium.h"
#include "match/GoalPostLoader.h"
#include "match/KeeperControl.h"
#include "match/SimpleKeeper.h"
#include "match/SimpleKicker.h"
#include "shell/AppManager.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using App::AppActions;
using App::Stadium::BallLoader;
using App::Stadium::GoalPostArea;

// What one FinishShoot event reported, with the game time at which it arrived; the tests of the
// one-second rule measure with that time.
struct Outcome {
    bool isFake;
    bool isGoal;
    GoalPostArea area;
    double time;
};

// Collects the events of a test. OnShoot ignores its flag, so decoys count as shots too.
struct ShotLog {
    std::vector<Outcome> outcomes;
    int hitPost = 0;
    int hitGK = 0;
    int shots = 0;
    void OnFinish(bool isFake, bool isGoal, GoalPostArea area)
    {
        outcomes.push_back({isFake, isGoal, area, engine::Time::TimeSinceStart()});
    }
    void OnPost() { ++hitPost; }
    void OnGK() { ++hitGK; }
    void OnShoot(bool) { ++shots; }
};

// Records the ball's position at every fixed step.
class PathProbe final : public engine::Component {
public:
    // One entry for each fixed step, not each frame, so an index stands for a fixed amount of game
    // time.
    std::vector<glm::vec3> path;

protected:
    void FixedUpdate() override { path.push_back(GetTransform().Position()); }
};

// The closest the recorded path came to `target`.
float ClosestApproach(const std::vector<glm::vec3>& path, const glm::vec3& target)
{
    // Measures to the stretches between the steps and not only to the recorded points: a shot
    // covers almost 10 cm in a step, far more than the 3 cm the tests allow. A path of fewer than
    // two points returns this large start value.
    float best = 1e9f;
    for (size_t i = 1; i < path.size(); ++i) {
        const glm::vec3 a = path[i - 1];
        const glm::vec3 ab = path[i] - a;
        // The share of the way from a to the next point at which the target is nearest, held to
        // 0..1 so that it stays on the stretch. The tiny floor avoids dividing by zero while the
        // ball lies still.
        const float t = std::clamp(glm::dot(target - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
        best = std::min(best, glm::distance(a + ab * t, target));
    }
    return best;
}

class BallFlightTest : public ::testing::Test {
protected:
    BallFlightTest()
        : finish(AppActions::FinishShoot().Connect(&log, &ShotLog::OnFinish)),
          post(AppActions::HitPost().Connect(&log, &ShotLog::OnPost)),
          gk(AppActions::HitGK().Connect(&log, &ShotLog::OnGK)),
          shoot(AppActions::Shoot().Connect(&log, &ShotLog::OnShoot))
    {
        stadium = App::Stadium::BasicStadium::Build();
        ball = stadium->CreateBall();
        kicker = dynamic_cast<App::Stadium::SimpleKicker*>(stadium->CreateKicker("Textures/Flags/br"));
        game.RunFrames(1);
    }

    // A new ball and kicker on the spot, the ball's path recorded from now on.
    PathProbe* FreshKick()
    {
        // The old ball and kicker go with this call, so both pointers are set anew right after it.
        stadium->Clean();
        ball = stadium->CreateBall();
        kicker = dynamic_cast<App::Stadium::SimpleKicker*>(stadium->CreateKicker(""));
        auto* probe = ball->GetGameObject()->AddComponent<PathProbe>();
        game.RunFrames(1);
        // Drops what the probe recorded while the new objects started, so that index 0 is the ball
        // still on its spot.
        probe->path.clear();
        return probe;
    }

    // Without a ball of its own the shot uses the fixture's current one, so a null ball cannot be
    // passed on through here.
    void Launch(const glm::vec3& target, BallLoader* which = nullptr, bool isOppoTurn = false, bool forced = false)
    {
        kicker->Launcher->Shoot(target, which ? which : ball, isOppoTurn, forced);
    }

    testing_support::LogCapture capture;
    testing_support::HeadlessGame game;
    // Declared ahead of the connections that call into it, so it is built before them and
    // destroyed after them.
    ShotLog log;
    engine::Connection finish, post, gk, shoot;
    App::Stadium::BasicStadium* stadium = nullptr;
    BallLoader* ball = nullptr;
    App::Stadium::SimpleKicker* kicker = nullptr;
};

TEST_F(BallFlightTest, GoalsAreNamedByTheAreaTheyEnter)
{
    struct Case {
        glm::vec3 target;
        GoalPostArea area;
    };
    // The targets lie 0.3 behind the line. A height of 2.1 alone gives Top, 3.1 to one side alone
    // gives Left or Right, and both together give a corner.
    const Case cases[] = {
        {{1.0f, 1.0f, 0.3f}, GoalPostArea::Normal},
        {{0.0f, 2.1f, 0.3f}, GoalPostArea::Top},
        {{-3.1f, 0.8f, 0.3f}, GoalPostArea::Left},
        {{3.1f, 0.8f, 0.3f}, GoalPostArea::Right},
        {{-3.1f, 2.1f, 0.3f}, GoalPostArea::CornerLeft},
        {{3.1f, 2.1f, 0.3f}, GoalPostArea::CornerRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.x);
        // A ball is decided only once, so every case needs a new one; clearing the log below makes
        // the count of one belong to this shot.
        stadium->Clean();
        ball = stadium->CreateBall();
        kicker = dynamic_cast<App::Stadium::SimpleKicker*>(stadium->CreateKicker(""));
        game.RunFrames(1);
        log.outcomes.clear();
        Launch(c.target);
        game.Advance(3.0);
        ASSERT_EQ(log.outcomes.size(), 1u);
        EXPECT_TRUE(log.outcomes[0].isGoal);
        EXPECT_FALSE(log.outcomes[0].isFake);
        EXPECT_EQ(log.outcomes[0].area, c.area);
    }
}

TEST_F(BallFlightTest, OffTheCrossbarAndInIsAGoal)
{
    // The centre is aimed at 2.36; with a radius of 0.11 the ball's top edge reaches 2.47, which
    // meets the bar.
    Launch({0.5f, 2.36f, 0.0f});
    game.Advance(3.0);
    EXPECT_GE(log.hitPost, 1);
    ASSERT_EQ(log.outcomes.size(), 1u);
    EXPECT_TRUE(log.outcomes[0].isGoal);
}

TEST_F(BallFlightTest, WideShotIsAMissOneSecondAfterTheLine)
{
    Launch({5.5f, 1.0f, 0.0f});
    double crossed = -1.0;
    // Steps one frame at a time to catch the crossing, and stops at the outcome or after 300
    // frames. The crossing is known only to the frame, hence the tolerance of 0.05 below.
    for (int i = 0; i < 300 && log.outcomes.empty(); ++i) {
        game.RunFrames(1);
        if (crossed < 0.0 && ball->MyRigidbody->Position().z >= 0.0f) crossed = engine::Time::TimeSinceStart();
    }
    ASSERT_EQ(log.outcomes.size(), 1u);
    EXPECT_FALSE(log.outcomes[0].isGoal);
    EXPECT_EQ(log.outcomes[0].area, GoalPostArea::None);
    ASSERT_GT(crossed, 0.0);
    EXPECT_NEAR(log.outcomes[0].time - crossed, 1.0, 0.05);
}

TEST_F(BallFlightTest, ParriedBallIsNoGoalOnceItStopsComing)
{
    App::Stadium::KeeperControl* keeper = stadium->CreateKeeper("");
    keeper->SetMyBallLoader(nullptr); // stands in the middle
    game.RunFrames(1);
    Launch({0.0f, 1.0f, 0.3f});
    game.Advance(4.0);
    // The ball may touch the keeper more than once, so the number of hits is only bounded from
    // below.
    EXPECT_GE(log.hitGK, 1);
    ASSERT_EQ(log.outcomes.size(), 1u);
    EXPECT_FALSE(log.outcomes[0].isGoal);
    EXPECT_LT(ball->MyRigidbody->Position().z, 0.0f);
}

TEST_F(BallFlightTest, SlowBallShortOfTheLineOffCentreIsWide)
{
    ball->MySphereCollider->SetMaterial(0.5f, 0.6f, 0.0f); // keeps rolling past the second
    // Set up by hand, without the launcher: at 0.4 a second the ball covers about 0.4 of its 3
    // units in the first second. It is still rolling towards the goal, some 2.6 short, when the
    // decision falls.
    ball->MyRigidbody->SetPosition({1.0f, BallLoader::RADIUS, -3.0f});
    ball->MyRigidbody->SetVelocity({0.2f, 0.0f, 0.4f});
    // Marks the flight as begun, which Shoot would otherwise do; the second is counted from here.
    ball->SetIsShot(true);
    const double start = engine::Time::TimeSinceStart();
    game.Advance(2.0);
    ASSERT_EQ(log.outcomes.size(), 1u);
    EXPECT_FALSE(log.outcomes[0].isGoal);
    EXPECT_NEAR(log.outcomes[0].time - start, 1.0, 0.1);
}

TEST_F(BallFlightTest, DecoyIsSilentAndNeverSlowsTime)
{
    // Slow motion belongs to AppManager, so its instance must exist before the shots whose time
    // scale is watched.
    App::AppManager::InitInstance();
    BallLoader* decoy = stadium->CreateFakeBall({ball});
    EXPECT_FALSE(decoy->MeshObject()->IsActiveSelf());
    EXPECT_FALSE(decoy->FakeShadow()->IsActiveSelf());
    game.RunFrames(1);
    // At the post, then into the goal: no HitPost, no slow motion, a fake outcome.
    Launch({3.66f, 1.0f, 0.0f}, decoy, true, true);
    Launch({-1.0f, 1.0f, 0.3f}, decoy, true, true);
    for (int i = 0; i < 180; ++i) {
        game.RunFrames(1);
        // Checked in every frame, because a short slowdown would be over by the end of the loop.
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    }
    EXPECT_EQ(log.hitPost, 0);
    ASSERT_GE(log.outcomes.size(), 1u);
    EXPECT_TRUE(log.outcomes[0].isFake);
    // The Shoot event is raised for decoys as well, so both launches count.
    EXPECT_EQ(log.shots, 2);

    // A forced real shot slows time at once.
    Launch({1.0f, 1.0f, 0.3f}, ball, true, true);
    game.RunFrames(2);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), App::AppManager::SLOW_MOTION_TIME_SCALE);
}

TEST_F(BallFlightTest, EachFlightIsDecidedOnce)
{
    Launch({2.0f, 0.5f, 0.3f});
    // Runs on long after the decision, so a second outcome for the same flight would show up in
    // the count.
    game.Advance(6.0);
    EXPECT_EQ(log.outcomes.size(), 1u);
    EXPECT_TRUE(ball->IsDecided());
    EXPECT_FALSE(ball->IsShot());
}

TEST_F(BallFlightTest, UnreachableTargetKeepsThePreviousAngle)
{
    Launch({1.0f, 1.0f, 0.0f});
    const float angle = kicker->Launcher->CurrentAngle();
    EXPECT_GT(angle, 0.0f);
    // At speed 4 even a ball kicked straight up rises only 4² / (2 x 9.8), about 0.8, so no angle
    // reaches a height of 2. The launcher then keeps the angle of the shot before.
    kicker->Launcher->SetCurrentSpeed(4.0f);
    Launch({1.0f, 2.0f, 0.0f});
    EXPECT_FLOAT_EQ(kicker->Launcher->CurrentAngle(), angle);
}

TEST_F(BallFlightTest, MissingBallIsLoggedAndIgnored)
{
    // Calls the launcher itself, because the Launch helper would replace null with the fixture's
    // ball.
    kicker->Launcher->Shoot({0.0f, 1.0f, 0.0f}, nullptr, false, false);
    EXPECT_TRUE(capture.Contains(engine::LogPriority::Error, "[Shoot] ballLoader is null"));
    EXPECT_EQ(log.shots, 0);
}

// The real path at the fixed step passes within 3 cm of every target of the goal mouth.
TEST_F(BallFlightTest, AimIsAccurateAcrossTheGoalMouth)
{
    float worst = 0.0f;
    // Nine positions across by five heights make 45 shots. The bounds lie a little above the last
    // values, 3.4 and 2.2, so that rounding in the sums does not drop the outermost ones.
    for (float x = -3.4f; x <= 3.41f; x += 0.85f) {
        for (float y = 0.3f; y <= 2.21f; y += 0.475f) {
            PathProbe* probe = FreshKick();
            // Half a metre in front of the line, so the ball passes the point before the frame or
            // the net can turn it.
            const glm::vec3 target(x, y, -0.5f);
            Launch(target);
            game.Advance(0.8);
            worst = std::max(worst, ClosestApproach(probe->path, target));
        }
    }
    EXPECT_LE(worst, 0.03f);
    std::printf("[aim] worst distance from target: %.4f m\n", worst);
}

TEST_F(BallFlightTest, ACurledShotStillReachesItsPointAndSwervesOnTheWay)
{
    float worst = 0.0f, leastBulge = 1e9f;
    // Four curls, five positions across and three heights: 60 shots, each with a new ball.
    for (float curl : {-1.0f, -0.4f, 0.4f, 1.0f}) {
        for (float x = -3.4f; x <= 3.41f; x += 1.7f) {
            for (float y = 0.3f; y <= 2.21f; y += 0.95f) {
                PathProbe* probe = FreshKick();
                const glm::vec3 start = ball->MyRigidbody->Position();
                const glm::vec3 target(x, y, -0.5f);
                // Set before the launch, because the aim has to allow for the swerve.
                ball->SetCurl(curl);
                Launch(target);
                game.Advance(0.8);
                const float miss = ClosestApproach(probe->path, target);
                worst = std::max(worst, miss);
                // Half way along, the flight is out to the side the drag bulged to.
                const float midZ = 0.5f * (start.z + target.z);
                for (size_t i = 1; i < probe->path.size(); ++i) {
                    // Only the first recorded point at or past the half-way mark is measured; the
                    // break below then ends the search.
                    if (probe->path[i].z < midZ) continue;
                    // Where a straight line from the spot to the target would be at half way. For
                    // a target at x = 3.4 and z = -0.5, half way is z = -5.75 and the line is at 0
                    // + 3.4 x 5.25 / 10.5 = 1.7.
                    const float lineX = start.x + (target.x - start.x) * (midZ - start.z) / (target.z - start.z);
                    // A positive curl swings out towards positive x and a negative one the other
                    // way; the sign turns both into a positive bulge.
                    const float bulge = (probe->path[i].x - lineX) * (curl > 0.0f ? 1.0f : -1.0f);
                    // Only full curl enters the minimum held to 0.3 at the end; the weaker curls
                    // need just more than 0.1.
                    if (std::abs(curl) == 1.0f) leastBulge = std::min(leastBulge, bulge);
                    EXPECT_GT(bulge, 0.1f) << "curl " << curl << " at " << x << ", " << y;
                    break;
                }
            }
        }
    }
    EXPECT_LE(worst, 0.03f);
    EXPECT_GE(leastBulge, 0.3f);
    std::printf("[curl] worst distance from target: %.4f m, least bulge at full curl %.3f m\n", worst, leastBulge);
}

} // namespace

namespace {

// A shot without curl takes the launcher's straight path, step for step the
// same floats as before shots could curl (a 0 curl share changes nothing).
TEST_F(BallFlightTest, AStraightShotFliesStepForStepAsBefore)
{
    PathProbe* probe = FreshKick();
    ball->SetCurl(0.0f);
    Launch({1.5f, 1.2f, -0.5f});
    game.Advance(0.6);
    // A recorded step and the exact position expected there. Every 20 steps x grows by about 0.275
    // and z by about 1.925, while y gains less each time, as gravity alone bends the path.
    struct Step {
        size_t index;
        glm::vec3 at;
    };
    // Printed to nine digits: a float's own value.
    const Step steps[] = {
        {0, {0.0f, 0.109999999f, -11.0f}},
        {20, {0.275011331f, 0.525873303f, -9.07491302f}},
        {40, {0.550022423f, 0.843646526f, -7.14983034f}},
        {60, {0.825033486f, 1.06331944f, -5.2247529f}},
        {80, {1.10004461f, 1.18489254f, -3.29967546f}},
        {100, {1.37505567f, 1.20836556f, -1.37459719f}},
    };
    // The last row reads index 100, so the path must hold at least 101 points before the loop may
    // index it.
    ASSERT_GT(probe->path.size(), 100u);
    for (const Step& step : steps) {
        // Compared exactly and not within a tolerance: even a reordered sum in the straight path
        // that rounds differently fails here.
        EXPECT_EQ(probe->path[step.index].x, step.at.x) << "step " << step.index;
        EXPECT_EQ(probe->path[step.index].y, step.at.y) << "step " << step.index;
        EXPECT_EQ(probe->path[step.index].z, step.at.z) << "step " << step.index;
    }
    EXPECT_FALSE(ball->IsCurling());
}

} // namespace
