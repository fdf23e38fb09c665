/*
 * Exercises the computer and user keepers from level table to finished save, inside a headless
 * game. Each test builds a KeeperRig on the fixture's game and calls NewKick before touching the
 * keeper. It then shoots through the rig or launcher, moves the ball by hand, or sets animator
 * parameters and measures the pose directly. Wrong guesses depend on a static hook that the
 * fixture points at its own flag, so a test can switch them off midway.
 */
#include "KeeperRig.h"

#include "engine/core/Random.h"
#include "match/CloneKeeperLoader.h"
#include "match/KeeperAnimatorController.h"
#include "match/KeeperFigure.h"
#include "match/KeeperTargetLoader.h"
#include "engine/physics/Collider.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using App::Stadium::KeeperLoader;
using App::Stadium::KeeperTargetLoader;
using keeper_testing::KeeperRig;

// Members are built in order, so the log capture exists before the game starts and outlives it.
class KeeperTest : public ::testing::Test {
protected:
    KeeperTest() { KeeperLoader::IsKeeperNeverStupid = [this] { return neverStupid; }; }
    ~KeeperTest() override
    {
        // The hook is static and outlives the fixture. Left in place, the constructor's lambda
        // would read the flag of a destroyed object.
        KeeperLoader::IsKeeperNeverStupid = [] { return false; };
    }
    testing_support::LogCapture capture;
    testing_support::HeadlessGame game;
    bool neverStupid = false;
};

TEST_F(KeeperTest, UnknownLevelsFallBackToSeven)
{
    KeeperRig rig(game);
    rig.NewKick(0);
    EXPECT_EQ(rig.keeper->Level(), 7);
    // The log must name the level actually used, not the 0 that was asked for.
    EXPECT_TRUE(capture.Contains("[SetLevel] CurLevel=7"));
    // The user's keeper has its own row: its full dive stays when the computer's levels are tuned.
    constexpr int USER = App::Stadium::KeeperControl::USER_LEVEL;
    // 0, 9 and -3 lie outside 1 to 7 and must all land on the row of level 7. The user's row
    // shares that row's delay of 1.0 but flies 2.1 instead of 1.3, so a fallback to 7 would show
    // up here.
    struct Case {
        int asked, got;
        float delay, fly;
    } cases[] = {{1, 1, 0.35f, 0.93f}, {4, 4, 0.8f, 1.15f}, {7, 7, 1.0f, 1.3f}, {0, 7, 1.0f, 1.3f},
                 {9, 7, 1.0f, 1.3f},   {-3, 7, 1.0f, 1.3f}, {USER, USER, 1.0f, 2.1f}};
    for (const Case& c : cases) {
        rig.keeper->SetLevel(c.asked);
        EXPECT_EQ(rig.keeper->CurLevel().Id, c.got) << c.asked;
        EXPECT_FLOAT_EQ(rig.keeper->CurLevel().DelayFactor, c.delay) << c.asked;
        EXPECT_FLOAT_EQ(rig.keeper->CurLevel().FlyDistance, c.fly) << c.asked;
    }
}

TEST_F(KeeperTest, WrongGuessRateFollowsTheLevel)
{
    KeeperRig rig(game);
    rig.NewKick(1);
    // A fixed seed gives the same draws on each run, so the statistical check below cannot fail
    // now and then by chance.
    engine::Random::Seed(77);
    const int draws = 20000;
    const float percents[] = {90, 75, 50, 40, 20, 10, 0};
    for (int level = 1; level <= 7; ++level) {
        rig.keeper->SetLevel(level);
        int wrong = 0;
        for (int i = 0; i < draws; ++i) wrong += rig.keeper->CanPredictWrongDirection() ? 1 : 0;
        // r is drawn from 0..100, so a percent p gives p/101.
        const double p = percents[level - 1] / 101.0;
        // Standard deviation of a binomial share. At level 1, p = 90/101 = 0.891 and sigma is
        // about 0.0022, so the measured share may be off by about 0.009. At level 7, p and sigma
        // are both 0, and the tolerance of 1e-9 allows not one wrong guess in 20,000.
        const double sigma = std::sqrt(p * (1.0 - p) / draws);
        EXPECT_NEAR(double(wrong) / draws, p, 4.0 * sigma + 1e-9) << "level " << level;
    }
    // The user's keeper follows the ball he named.
    rig.keeper->SetLevel(App::Stadium::KeeperControl::USER_LEVEL);
    for (int i = 0; i < 1000; ++i) ASSERT_FALSE(rig.keeper->CanPredictWrongDirection());
    // Level 1 otherwise guesses wrong on about 89% of draws, so a thousand right ones in a row
    // show that the hook overrides the level.
    neverStupid = true;
    rig.keeper->SetLevel(1);
    for (int i = 0; i < 1000; ++i) ASSERT_FALSE(rig.keeper->CanPredictWrongDirection());
}

// The prediction is a straight line without gravity. In the first case the ball needs 0.97 s to go
// from z = -10 to the plane at speed 10, which gives x = 0.97 and y = 1 + 0.5 * 0.97 = 1.485. The
// second would reach (9.7, 5.85) and is held to (5, 3). The third flips x and then adds the
// offsets: -0.97 + 0.5 = -0.47. A ball moving parallel to the plane keeps its own x and y, while a
// nearly still one gives the zero vector, z included.
TEST_F(KeeperTest, TargetPredictionOnTheKeepersPlane)
{
    KeeperRig rig(game);
    rig.NewKick(7);
    auto* target = rig.keeper->GetRefs().target->GetGameObject().GetComponent<KeeperTargetLoader>();
    ASSERT_NE(target, nullptr);
    const float z = KeeperLoader::PLANE_Z;
    struct Case {
        const char* name;
        glm::vec3 pos, vel;
        float dir, fx, fy;
        glm::vec3 expected;
    } cases[] = {
        {"straight line", {0, 1, -10}, {1, 0.5f, 10}, 1, 0, 0, {0.97f, 1.485f, z}},
        {"clamped wide and high", {0, 1, -10}, {10, 5, 10}, 1, 0, 0, {5.0f, 3.0f, z}},
        {"mirrored and offset", {0, 1, -10}, {1, 0.5f, 10}, -1, 0.5f, 0.3f, {-0.47f, 1.785f, z}},
        {"parallel to the plane", {2, 1.5f, -4}, {5, 0, 0}, 1, 0, 0, {2.0f, 1.5f, z}},
        {"still ball", {2, 1.5f, -4}, {0.01f, 0, 0.01f}, 1, 0, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        target->SetStupidFactor({.x = c.fx, .y = c.fy, .direction = c.dir});
        const glm::vec3 got = target->Predict(c.pos, c.vel);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.name;
        EXPECT_NEAR(got.z, c.expected.z, 1e-3f) << c.name;
    }
}

TEST_F(KeeperTest, DivesToTheRightSideAndSaves)
{
    KeeperRig rig(game);
    for (float x : {-2.2f, 2.2f}) {
        rig.NewKick(7);
        EXPECT_FALSE(rig.Shoot({x, 1.0f, 0.0f})) << x;
        EXPECT_TRUE(rig.states.count("save")) << x;
        EXPECT_TRUE(rig.keeper->IsSaved());
        // The side-steps and the dive took the body towards the ball.
        EXPECT_GT(rig.keeper->GetTransform().Position().x * x, 0.5f) << x;
    }
}

TEST_F(KeeperTest, BallStraightAtTheKeeperGetsTheCentreSave)
{
    KeeperRig rig(game);
    rig.NewKick(7);
    EXPECT_FALSE(rig.Shoot({0.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(rig.states.count("save center"));
    EXPECT_FALSE(rig.states.count("save"));
}

TEST_F(KeeperTest, BallMovingAwayNeverTriggersADive)
{
    KeeperRig rig(game);
    rig.NewKick(7);
    // The launcher is bypassed because this ball must fly away from the goal, towards -z.
    // SetIsShot still marks it as a live shot, so only its direction can hold the keeper back.
    rig.ball->MyRigidbody->SetVelocity({1.0f, 4.0f, -8.0f});
    rig.ball->SetIsShot(true);
    // The state is read after each frame, since a dive that started and ended within the 90 frames
    // would be missed by a single check at the end.
    for (int i = 0; i < 90; ++i) {
        game.RunFrames(1);
        const std::string state(rig.keeper->GetRefs().animator->GetCurrentStateInfo(0).name);
        ASSERT_NE(state, "save");
        ASSERT_NE(state, "save center");
    }
    EXPECT_FALSE(rig.keeper->IsSaved());
}

TEST_F(KeeperTest, TouchFreezesHeightAndReleasesTheHands)
{
    KeeperRig rig(game);
    rig.NewKick(7);
    rig.launcher->Shoot({2.0f, 1.8f, 0.0f}, rig.ball, false, false);
    // Wait until the hands carry some weight; otherwise the later check for zero would pass
    // without any release having happened.
    ASSERT_TRUE(game.RunUntil([&] { return rig.keeper->IsSaved() && rig.keeper->HitWeight() > 0.0f; }, 2.0));
    // Raising the event by hand stands in for the contact, so the height can be read at a known
    // moment and compared four frames later.
    App::AppActions::HitGK().Raise();
    const float frozen = rig.keeper->GetRefs().animator->GetFloat("height");
    game.RunFrames(4);
    EXPECT_TRUE(rig.keeper->IsBallTouched());
    EXPECT_FLOAT_EQ(rig.keeper->GetRefs().animator->GetFloat("height"), frozen);
    EXPECT_FLOAT_EQ(rig.keeper->HitWeight(), 0.0f);
    App::AppActions::HitPost().Raise();
    EXPECT_FALSE(rig.keeper->IsBallTouched());
}

// A dive to the right is the mirror of the same dive to the left: the
// dive-side hand leads low, the other comes over the top, and the pair is
// centred on the ball's height whichever side it goes.
TEST_F(KeeperTest, DiveToEitherSideIsTheMirrorOfTheOther)
{
    using App::Stadium::KeeperFigure;
    KeeperRig rig(game);
    rig.NewKick(7);
    auto* figure = rig.keeper->GetComponent<KeeperFigure>();
    ASSERT_NE(figure, nullptr);
    engine::Animator* animator = rig.keeper->GetRefs().animator.Get();
    // The mirror plane runs through the keeper's own x, which need not be 0.
    const float baseX = rig.keeper->GetTransform().Position().x;
    struct Pose {
        glm::vec3 lead, trail, trunk, head;
    };
    // Poses the figure at once without running a frame, so neither the animation nor the body
    // moves between the two dives compared. The lead hand is the one on the dive side: left for
    // direction 1, right for 0.
    auto dive = [&](float direction, float distance, float height) {
        animator->Play("save", 0, 0.8f); // held at full stretch
        animator->SetFloat("direction", direction);
        animator->SetFloat("distance", distance);
        animator->SetFloat("height", height);
        figure->Pose();
        const bool left = direction >= 0.5f;
        return Pose{(left ? figure->GetRefs().leftHand : figure->GetRefs().rightHand)->Position(),
                    (left ? figure->GetRefs().rightHand : figure->GetRefs().leftHand)->Position(), figure->GetRefs().trunk->Position(),
                    figure->GetRefs().head->Position()};
    };
    // Reflects x about baseX: with baseX = 0.2, a point at 1.0 goes to -0.6.
    auto mirrored = [&](glm::vec3 p) { return glm::vec3(2.0f * baseX - p.x, p.y, p.z); };
    struct Case {
        float distance, height;
    } cases[] = {{0.2f, 0.15f}, {0.6f, 0.5f}, {1.0f, 0.7f}, {0.9f, 0.95f}};
    for (const Case& c : cases) {
        const Pose left = dive(1.0f, c.distance, c.height);
        const Pose right = dive(0.0f, c.distance, c.height);
        const struct {
            const char* part;
            glm::vec3 left, right;
        } parts[] = {{"lead hand", left.lead, right.lead}, {"trail hand", left.trail, right.trail},
                     {"trunk", left.trunk, right.trunk}, {"head", left.head, right.head}};
        for (const auto& p : parts) {
            EXPECT_NEAR(p.left.x, mirrored(p.right).x, 1e-4f) << p.part << " h=" << c.height;
            EXPECT_NEAR(p.left.y, p.right.y, 1e-4f) << p.part << " h=" << c.height;
        }
        EXPECT_LT(left.lead.y, left.trail.y) << c.height;
        // The height parameter is a fraction of FULL_HEIGHT, so at 0.5 the midpoint between the
        // hands must sit at half of it.
        EXPECT_NEAR((left.lead.y + left.trail.y) * 0.5f, KeeperFigure::FULL_HEIGHT * c.height, 1e-3f) << c.height;
    }
}

// Standing, the body blocks from the feet to the top of the head: the trunk
// covers the chest and the head has its own collider.
TEST_F(KeeperTest, StandingBodyCoversChestAndHead)
{
    KeeperRig rig(game);
    rig.NewKick(7);
    auto* figure = rig.keeper->GetComponent<App::Stadium::KeeperFigure>();
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(figure->GetRefs().head.Get(), nullptr);
    auto* trunk = figure->GetRefs().trunk->GetGameObject().GetComponent<engine::Collider>();
    auto* head = figure->GetRefs().head->GetGameObject().GetComponent<engine::Collider>();
    ASSERT_NE(trunk, nullptr);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(figure->GetRefs().head->GetGameObject().Tag(), "Keeper");
    EXPECT_LE(trunk->GetBounds().Min().y, 0.01f);
    EXPECT_GE(trunk->GetBounds().Max().y, 1.42f);
    // The head's collider must start at or below the trunk's top, or a ball could pass through the
    // gap at the neck.
    EXPECT_LE(head->GetBounds().Min().y, trunk->GetBounds().Max().y);
    EXPECT_GE(head->GetBounds().Max().y, 1.69f);
}

TEST_F(KeeperTest, CloneMeasuresTheReachOfTheBlend)
{
    KeeperRig rig(game);
    rig.NewKick(7);
    auto* clone = App::Stadium::CloneKeeperLoader::Ins();
    ASSERT_NE(clone, nullptr);
    clone->GetRefs().animator->SetFloat("distance", 0.0f);
    clone->GetRefs().animator->SetFloat("height", 0.55f);
    // The distances are read only after Measure has run on the new parameters, so it is called
    // again after the blend changes below.
    clone->Measure();
    const float near = clone->LeftDistance();
    clone->GetRefs().animator->SetFloat("distance", 1.0f);
    clone->Measure();
    EXPECT_GT(clone->LeftDistance(), near);
    EXPECT_FLOAT_EQ(clone->LeftDistance(), clone->RightDistance());
    EXPECT_FLOAT_EQ(clone->GetRefs().animator->GetCurrentStateInfo(0).length, App::Stadium::KeeperAnimatorController::SAVE_LENGTH);
}

} // namespace

namespace {

// A curling ball is read along the way it was struck: the weakest keeper
// takes the launch line from where the ball is now, the best foresees part of
// the swerve, and neither is where the ball is going.
TEST_F(KeeperTest, ACurlingBallIsReadAlongItsLaunchDirection)
{
    // Level 1 would otherwise guess wrong on most kicks, and that error would drown the reading of
    // the curl compared here.
    neverStupid = true;
    const glm::vec3 aim(2.4f, 1.2f, 0.0f);
    float missWeak = 0.0f, missStrong = 0.0f;
    for (int level : {1, 7}) {
        KeeperRig rig(game);
        rig.NewKick(level);
        // The curl is set before the shot, so that the launch already carries it.
        rig.ball->SetCurl(1.0f);
        rig.launcher->Shoot(aim, rig.ball, false, false);
        ASSERT_TRUE(rig.ball->IsCurling());
        const glm::vec3 heading = rig.ball->LaunchHeading();
        // Gives the swerve time to bend the path away from the launch heading; the ball must still
        // be curling when the keeper's target is read.
        game.Advance(0.2);
        ASSERT_TRUE(rig.ball->IsCurling());
        const glm::vec3 p = rig.ball->MyRigidbody->Position();
        // The launch line from here to the keeper's plane.
        const float launchLineX = p.x + heading.x / heading.z * (KeeperLoader::PLANE_Z - p.z);
        const float seen = rig.keeper->GetRefs().target->Position().x;
        if (level == 1) {
            EXPECT_NEAR(seen, launchLineX, 0.1f); // a step behind
            missWeak = seen - aim.x;
        } else {
            EXPECT_LT(seen, launchLineX - 0.2f);
            missStrong = seen - aim.x;
        }
    }
    // Bulging right and curling back: both read it too far right, the strong keeper less so.
    EXPECT_GT(missStrong, 0.2f);
    // The misses are signed, so together these two checks put the weak keeper's target more than
    // 0.4 to the right of the aim.
    EXPECT_GT(missWeak, missStrong + 0.2f);
}

} // namespace
