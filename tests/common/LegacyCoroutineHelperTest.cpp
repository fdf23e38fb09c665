#include "common/LegacyCoroutineHelper.h"
#include "support/HeadlessGame.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

namespace {

using App::Legacy::LegacyCoroutineHelper;
using testing_support::HeadlessGame;

struct Runner : engine::Component {};

// Starts a task on a fresh component and reports the real time it ended at.
struct Watch {
    bool done = false;
    double endedAt = -1.0;
    int64_t endFrame = -1;
};

engine::Task IEWatch(engine::Task inner, Watch& watch)
{
    co_await std::move(inner);
    watch.done = true;
    watch.endedAt = engine::Time::UnscaledTime();
    watch.endFrame = engine::Time::FrameCount();
}

TEST(LegacyCoroutineHelper, RealSecondsIgnoreTheTimeScale)
{
    HeadlessGame game;
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
    engine::Time::SetTimeScale(0.1f);
    game.RunFrames(1);
    Watch watch;
    const double start = engine::Time::UnscaledTime();
    runner->StartCoroutine(IEWatch(LegacyCoroutineHelper::IEWaitForRealSeconds(1.f), watch));
    ASSERT_TRUE(game.RunUntil([&] { return watch.done; }, 3.0));
    EXPECT_NEAR(watch.endedAt - start, 1.0, 2.0 / 60.0);
}

TEST(LegacyCoroutineHelper, ALongFrameCountsForAtMostAFifthOfASecond)
{
    HeadlessGame game(1, 0.05);
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
    game.RunFrames(1);
    Watch watch;
    runner->StartCoroutine(IEWatch(LegacyCoroutineHelper::IEWaitForRealSeconds(1.02f), watch));
    game.Stall(3.0);
    game.RunFrames(1);
    const int64_t afterStall = engine::Time::FrameCount();
    ASSERT_FALSE(watch.done);
    ASSERT_TRUE(game.RunUntil([&] { return watch.done; }, 5.0));
    EXPECT_GE(watch.endFrame - afterStall, 5);
    // 0.05 (the step it started in) + 0.2 (the stall) leaves 0.77 s: 16 frames
    // of 0.05 use it up, and the frame after them sees it done.
    EXPECT_EQ(watch.endFrame - afterStall, 17);
}

TEST(LegacyCoroutineHelper, NothingToWaitEndsAtOnce)
{
    HeadlessGame game;
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
    Watch watch;
    runner->StartCoroutine(IEWatch(LegacyCoroutineHelper::IEWaitForRealSeconds(0.f), watch));
    EXPECT_TRUE(watch.done);
}

} // namespace
