/*
 * Checks that tweens carry values, transforms, UI properties and plain fields to their ends with
 * the right timing, and that callbacks, kills and destroyed targets are handled. One group steps
 * the static TweenManager by hand, giving it a scaled and an unscaled time step; the other lets a
 * headless game update it as part of its frames. Callbacks write into locals of the test, so a
 * tween must not run on past the test that started it. Many tests finish by checking that the
 * manager holds no tweens any more.
 */
#include "engine/tween/TweenManager.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::TweenHandle;
using engine::TweenManager;
using engine::TweenOptions;
using testing_support::HeadlessGame;

constexpr float kStep = 1.f / 60.f;

// Steps the manager by hand, `seconds` of both clocks.
void RunFor(float seconds, float scale = 1.f)
{
    // Rounded, because the division can land just below a whole number and a plain cast would then
    // drop a frame: 0.45 s is meant to be 27 steps.
    const int frames = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < frames; ++i)
        TweenManager::Update(kStep * scale, kStep);
}

class TweenTest : public ::testing::Test {
protected:
    // The manager is static and some tests leave tweens running whose callbacks refer to locals
    // that are gone by now. Without this, the next test's updates would call them.
    void TearDown() override { TweenManager::Clear(); }
};

TEST(Ease, CurvesStartAtZeroAndEndAtOne)
{
    // Walks the enumerators by number, so they must be consecutive, with these two as first and
    // last. A curve added after the last one is checked only if the bound moves with it. The ends
    // are compared exactly, since any remainder there would leave a tween short of its target.
    for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(engine::EvaluateEase(static_cast<Ease>(e), 0.f), 0.f) << e;
        EXPECT_EQ(engine::EvaluateEase(static_cast<Ease>(e), 1.f), 1.f) << e;
    }
    EXPECT_FLOAT_EQ(engine::EvaluateEase(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(engine::EvaluateEase(Ease::InQuad, 0.5f), 0.25f);
    // At half time this is 1 - 1/32 = 0.96875.
    EXPECT_FLOAT_EQ(engine::EvaluateEase(Ease::OutExpo, 0.5f), 1.f - std::pow(2.f, -5.f));
    EXPECT_LT(engine::EvaluateEase(Ease::InOutBack, 0.1f), 0.f);  // pulls back first
    EXPECT_GT(engine::EvaluateEase(Ease::InOutBack, 0.9f), 1.f);  // and overshoots
    EXPECT_FLOAT_EQ(engine::EvaluateEase(Ease::Unset, 0.5f), engine::EvaluateEase(TweenManager::DefaultEase, 0.5f));
    // The third argument replaces the default that an unset ease falls back to.
    EXPECT_FLOAT_EQ(engine::EvaluateEase(Ease::Unset, 0.5f, Ease::Linear), 0.5f);
}

TEST_F(TweenTest, ValueRunsItsCourseAndCompletesOnce)
{
    std::vector<float> seen;
    int completed = 0;
    TweenManager::Value<float>(2.f, 4.f, 1.f, [&](const float& v) { seen.push_back(v); },
                               TweenOptions().SetEase(Ease::Linear).SetOnComplete([&] { ++completed; }));
    // Half of the way from 2 to 4 gives 3, with a small tolerance because the time is summed up in
    // float steps. The end value further down is exact, although the steps do not add up to
    // exactly one second.
    RunFor(0.5f);
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.back(), 3.f, 1e-3f);
    RunFor(0.6f);
    EXPECT_EQ(seen.back(), 4.f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(TweenManager::Count(), 0u);
}

TEST_F(TweenTest, DelayHoldsTheStart)
{
    float value = -1.f;
    TweenManager::Value<float>(0.f, 1.f, 1.f, [&](const float& v) { value = v; },
                               TweenOptions().SetEase(Ease::Linear).SetDelay(0.5f));
    RunFor(0.45f);
    // The callback has not been called at all during the delay, or the starting -1 would have been
    // overwritten with 0.
    EXPECT_EQ(value, -1.f);
    RunFor(0.55f);
    // One second has passed, half of it delay, so the tween is halfway. The tolerance is slightly
    // more than one frame's progress of 1/60.
    EXPECT_NEAR(value, 0.5f, 0.02f);
}

TEST_F(TweenTest, GameTimeFollowsTheScaleRealTimeDoesNot)
{
    bool gameDone = false, realDone = false;
    TweenManager::Value<float>(0.f, 1.f, 1.f, [](const float&) {}, TweenOptions().SetOnComplete([&] { gameDone = true; }));
    TweenManager::Value<float>(0.f, 1.f, 1.f, [](const float&) {},
                               TweenOptions().SetRealTime().SetOnComplete([&] { realDone = true; }));
    // 63 steps give 1.05 s of real time but only 0.105 s of game time.
    RunFor(1.05f, 0.1f);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(gameDone);
}

TEST_F(TweenTest, LoopsRestartYoyoAndForever)
{
    float restart = 0.f, yoyo = 0.f, forever = 0.f;
    int restartDone = 0, yoyoDone = 0, foreverDone = 0;
    TweenManager::Value<float>(0.f, 1.f, 1.f, [&](const float& v) { restart = v; },
                               TweenOptions().SetEase(Ease::Linear).SetOnComplete([&] { ++restartDone; }).SetLoops(2));
    TweenManager::Value<float>(0.f, 1.f, 1.f, [&](const float& v) { yoyo = v; },
                               TweenOptions().SetEase(Ease::Linear).SetOnComplete([&] { ++yoyoDone; }).SetLoops(2, LoopType::Yoyo));
    const TweenHandle endless = TweenManager::Value<float>(
        0.f, 1.f, 0.5f, [&](const float& v) { forever = v; },
        TweenOptions().SetEase(Ease::Linear).SetOnComplete([&] { ++foreverDone; }).SetLoops(-1));
    RunFor(1.5f);
    // Both loops read 0.5 here, one rising and the other falling; the end values below tell them
    // apart, 1 against 0.
    EXPECT_NEAR(restart, 0.5f, 0.02f); // second play, from the start again
    EXPECT_NEAR(yoyo, 0.5f, 0.02f);    // on its way back
    RunFor(0.6f);
    EXPECT_EQ(restart, 1.f);
    EXPECT_EQ(yoyo, 0.f);
    // Completion is reported once after the last play, not once for each of the two.
    EXPECT_EQ(restartDone, 1);
    EXPECT_EQ(yoyoDone, 1);
    RunFor(10.f);
    EXPECT_TRUE(TweenManager::IsTweening(endless));
    EXPECT_EQ(foreverDone, 0);
    // A plain kill drops the tween without calling its completion callback.
    TweenManager::Kill(endless);
    EXPECT_FALSE(TweenManager::IsTweening(endless));
    EXPECT_EQ(foreverDone, 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd)
{
    float value = 0.f;
    int completed = 0;
    const TweenHandle h = TweenManager::Value<float>(0.f, 8.f, 1.f, [&](const float& v) { value = v; },
                                                     TweenOptions().SetOnComplete([&] { ++completed; }));
    RunFor(0.2f);
    // The end value and the completion callback both arrive within this call, without an update in
    // between.
    TweenManager::Kill(h, true);
    EXPECT_EQ(value, 8.f);
    EXPECT_EQ(completed, 1);
    TweenManager::Kill(h, true); // gone already: nothing
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ZeroDurationEndsOnTheNextUpdate)
{
    float value = 0.f;
    bool done = false;
    // With no duration, progress cannot be found by dividing by it; the tween has to go straight
    // to its end value.
    TweenManager::Value<float>(0.f, 3.f, 0.f, [&](const float& v) { value = v; },
                               TweenOptions().SetOnComplete([&] { done = true; }));
    TweenManager::Update(kStep, kStep);
    EXPECT_EQ(value, 3.f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens)
{
    int chained = 0;
    // Declared ahead of the tween because the callback captures it by reference and needs the
    // handle that Value returns only later.
    TweenHandle self;
    self = TweenManager::Value<float>(0.f, 1.f, 1.f, [&](const float& v) {
        if (v > 0.3f)
            TweenManager::Kill(self);
    });
    // The follow-up tween is started from within an update, so the manager must cope with its
    // tweens growing as well as shrinking while it steps through them.
    TweenManager::Value<float>(0.f, 1.f, 0.1f, [](const float&) {}, TweenOptions().SetOnComplete([&] {
        TweenManager::Value<float>(0.f, 1.f, 0.1f, [](const float&) {},
                                   TweenOptions().SetOnComplete([&] { ++chained; }));
    }));
    RunFor(1.f);
    EXPECT_FALSE(TweenManager::IsTweening(self));
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(TweenManager::Count(), 0u);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheOthersGoOn)
{
    testing_support::LogCapture log;
    float other = 0.f;
    // Started before the healthy tween, so an exception that escaped the update would keep the
    // other from advancing.
    TweenManager::Value<float>(0.f, 1.f, 0.1f, [](const float&) { throw std::runtime_error("bad"); });
    TweenManager::Value<float>(0.f, 1.f, 0.1f, [&](const float& v) { other = v; });
    RunFor(0.2f);
    EXPECT_EQ(other, 1.f);
    EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "[TweenManager] [Update] a callback threw: bad"));
}

TEST(TweenInGame, TransformRectAndGroupTweensReachTheirTargets)
{
    HeadlessGame game;
    auto* ball = engine::GameObject::Create("Ball");
    auto* panel = engine::GameObject::CreateUI("Panel");
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    float fieldOfView = 60.f;
    auto* camera = engine::GameObject::Create("Camera");

    TweenManager::Move(ball->GetTransform(), {1.f, 2.f, 3.f}, 0.5f);
    TweenManager::Scale(ball->GetTransform(), {2.f, 2.f, 1.f}, 0.5f, TweenOptions().SetEase(Ease::InQuad));
    TweenManager::AnchoredPosition(*panel->GetRectTransform(), {800.f, 0.f}, 0.5f,
                                   TweenOptions().SetEase(Ease::OutExpo).SetRealTime());
    TweenManager::Alpha(*group, 0.f, 0.5f);
    // The field is reached through a raw pointer, so it has to outlive the tween; the camera
    // object is the target the tween is tied to. The ease overshoots on the way, yet the value
    // must end at exactly 40.
    TweenManager::Field(camera, &fieldOfView, 40.f, 0.5f, TweenOptions().SetEase(Ease::InOutBack));
    game.Advance(0.6);

    EXPECT_EQ(ball->GetTransform().Position(), glm::vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(ball->GetTransform().LocalScale(), glm::vec3(2.f, 2.f, 1.f));
    EXPECT_EQ(panel->GetRectTransform()->anchoredPosition, glm::vec2(800.f, 0.f));
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_EQ(fieldOfView, 40.f);
    EXPECT_EQ(TweenManager::Count(), 0u);
}

TEST(TweenInGame, RotationStaysBetweenItsEndsUnderAnOvershootingEase)
{
    HeadlessGame game;
    auto* head = engine::GameObject::Create("Head");
    const glm::quat to = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f));
    TweenManager::RotateLocal(head->GetTransform(), to, 1.f, TweenOptions().SetEase(Ease::InOutBack));
    float largest = 0.f;
    // 70 frames are about 1.17 s, enough to see the one-second tween through its overshoot and its
    // end.
    for (int frame = 0; frame < 70; ++frame) {
        game.Advance(kStep);
        const glm::quat q = head->GetTransform().LocalRotation();
        // The vector part's length and the scalar part are the sine and cosine of half the angle:
        // a 90 degree turn gives 0.707 for both, atan2 gives 45 and doubling gives 90. Taking the
        // scalar's absolute value makes a quaternion and its negative read the same.
        const float angle = glm::degrees(2.f * std::atan2(glm::length(glm::vec3(q.x, q.y, q.z)), std::abs(q.w)));
        EXPECT_LE(angle, 90.f + 1e-3f) << "frame " << frame;
        largest = std::max(largest, angle);
    }
    // Shows that the turn really gets to its end, which the upper bound in the loop alone would
    // not.
    EXPECT_NEAR(largest, 90.f, 1e-3f);
    EXPECT_NEAR(std::abs(glm::dot(head->GetTransform().LocalRotation(), to)), 1.f, 1e-5f);
}

TEST(TweenInGame, StartValueIsTakenWhenTheDelayEnds)
{
    HeadlessGame game;
    auto* ball = engine::GameObject::Create("Ball");
    TweenManager::MoveLocal(ball->GetTransform(), {10.f, 0.f, 0.f}, 1.f,
                            TweenOptions().SetEase(Ease::Linear).SetDelay(0.5f));
    game.Advance(0.25);
    // Moved during the delay, so the tween must run from 4 to 10: halfway that is 7. A start value
    // taken when the tween was created would give 5.
    ball->GetTransform().SetLocalPosition({4.f, 0.f, 0.f});
    game.Advance(0.25 + 0.5);
    EXPECT_NEAR(ball->GetTransform().LocalPosition().x, 7.f, 0.15f);
}

TEST(TweenInGame, DestroyedTargetStopsItsTweensQuietly)
{
    HeadlessGame game;
    auto* ball = engine::GameObject::Create("Ball");
    auto* group = engine::GameObject::CreateUI("Panel")->AddComponent<engine::CanvasGroup>();
    int completed = 0;
    TweenManager::Scale(ball->GetTransform(), {3.f, 3.f, 3.f}, 1.f, TweenOptions().SetOnComplete([&] { ++completed; }));
    TweenManager::Alpha(*group, 0.f, 1.f, TweenOptions().SetOnComplete([&] { ++completed; }));
    game.Advance(0.2);
    EXPECT_TRUE(TweenManager::IsTweening(ball));
    engine::Destroy(ball);
    engine::Destroy(group->GetGameObject());
    // Well past the one-second duration, so tweens that had outlived their targets would have
    // completed by now.
    game.Advance(2.0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(TweenManager::Count(), 0u);
}

TEST(TweenInGame, KillByTargetRemovesOnlyThatTargetsTweens)
{
    HeadlessGame game;
    auto* a = engine::GameObject::Create("A");
    auto* b = engine::GameObject::Create("B");
    TweenManager::Move(a->GetTransform(), {1.f, 0.f, 0.f}, 1.f);
    TweenManager::Scale(a->GetTransform(), {2.f, 2.f, 2.f}, 1.f);
    TweenManager::Move(b->GetTransform(), {1.f, 0.f, 0.f}, 1.f);
    // Given an object instead of a handle, the kill takes both of its tweens, the move and the
    // scale, leaving only the other object's move.
    TweenManager::Kill(a);
    EXPECT_FALSE(TweenManager::IsTweening(a));
    EXPECT_TRUE(TweenManager::IsTweening(b));
    EXPECT_EQ(TweenManager::Count(), 1u);
}

// Writes a scale every LateUpdate; the tween, updated after LateUpdate, wins.
struct LateWriter : engine::Component {
    void LateUpdate() override { GetTransform().SetLocalScale(glm::vec3(5.f)); }
};

TEST(TweenInGame, TweensRunAfterLateUpdate)
{
    HeadlessGame game;
    auto* box = engine::GameObject::Create("Box");
    box->AddComponent<LateWriter>();
    TweenManager::Scale(box->GetTransform(), glm::vec3(1.f), 10.f, TweenOptions().SetEase(Ease::Linear));
    game.RunFrames(3);
    // The writer puts the scale back to 5 in each frame, so a smaller value after the frame can
    // come only from the tween having written later. Only the order is tested, which is why no
    // exact scale is expected.
    EXPECT_LT(box->GetTransform().LocalScale().x, 5.f);
}

} // namespace
