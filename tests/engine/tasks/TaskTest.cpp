/*
 * Runs coroutine tasks on a component of a headless game and checks when they start, resume, end,
 * fail and are stopped. A task runs inside StartCoroutine up to its first wait; after that it
 * moves on only as the test runs frames. The tasks report through captured flags, counters and
 * logs, which the test compares between frames. Ending a task early, by stopping it or by
 * deactivating or destroying its owner, is checked separately from running to the end.
 */
#include "engine/core/ScopeGuard.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Time.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace engine;
using testing_support::HeadlessGame;
using testing_support::LogCapture;

// Tasks need a component to own them; this one adds no behaviour, so what the tests see comes from
// the tasks.
class Runner : public Component {};

// Members are built in the order they are declared: the game has to stand before the runner's
// object is created, so the two must not be swapped.
struct TaskFixture : ::testing::Test {
    HeadlessGame game{1, 0.1}; // ten frames a second keeps the arithmetic readable
    Runner* runner = GameObject::Create("Runner")->AddComponent<Runner>();
};

// The inner task is taken by value and moved into the wait, so this coroutine owns it. The flag is
// a reference and must outlive the task.
Task IESetAfter(Task wait, bool& flag)
{
    co_await std::move(wait);
    flag = true;
}

Task IEWaitGame(double s) { co_await WaitForSeconds{s}; }
Task IEWaitReal(double s) { co_await WaitForRealSeconds{s}; }

TEST_F(TaskFixture, TasksRunAtOnceUpToTheirFirstWait)
{
    std::vector<int> steps;
    // A coroutine lambda reaches its captures through the closure object, so the closure is a
    // named local that stays alive while the task can still resume. Starting a temporary lambda
    // with captures would leave the task with a dangling closure.
    auto task = [&]() -> Task {
        steps.push_back(1);
        co_await NextFrame{};
        steps.push_back(2);
        co_await NextFrame{};
        steps.push_back(3);
    };
    TaskHandle h = runner->StartCoroutine(task());
    EXPECT_EQ(steps, (std::vector<int>{1}));
    EXPECT_TRUE(World::Current().Tasks().IsRunning(h));
    game.RunFrames(1);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    // The last step and the end of the task fall in the same frame, so the handle stops running
    // without a further one.
    game.RunFrames(1);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(World::Current().Tasks().IsRunning(h));
}

// Scaled against unscaled waits under a 0.1 time scale and under a long frame.
TEST_F(TaskFixture, GameAndRealSecondsFollowTheirClocks)
{
    struct Case {
        const char* name;
        float timeScale;
        double stall;       // length of the first frame (0: normal)
        int gameFrames;     // frames until a 1 s game-time wait ends
        int realFrames;     // frames until a 1 s real-time wait ends
    };
    // At 0.1 s a frame, 1 s takes 10 frames; at a tenth of the speed each frame adds 0.01 s of
    // game time, so 100. After the long frame game time has 1/3 s and lacks 2/3 s: six more frames
    // give 0.6 s, the seventh gets there. Real time has its full second in the first frame.
    const Case cases[] = {
        {"normal", 1.f, 0.0, 10, 10},
        {"slow motion", 0.1f, 0.0, 100, 10},
        // A 3 s stall counts fully in real time but only maximumDeltaTime (1/3 s) in game time.
        {"long frame", 1.f, 3.0, 1 + 7, 1},
    };
    for (const Case& c : cases) {
        HeadlessGame local{1, 0.1};
        Runner* r = GameObject::Create("R")->AddComponent<Runner>();
        Time::SetTimeScale(c.timeScale);
        bool gameDone = false, realDone = false;
        r->StartCoroutine(IESetAfter(IEWaitGame(1.0), gameDone));
        r->StartCoroutine(IESetAfter(IEWaitReal(1.0), realDone));
        if (c.stall > 0)
            local.Stall(c.stall);
        int frames = 0, gameAt = -1, realAt = -1;
        // The cap keeps a wait that never ends from hanging the run; its frame number then stays
        // -1 and the comparison fails.
        while ((!gameDone || !realDone) && frames < 500) {
            local.RunFrames(1);
            ++frames;
            if (gameDone && gameAt < 0)
                gameAt = frames;
            if (realDone && realAt < 0)
                realAt = frames;
        }
        EXPECT_EQ(gameAt, c.gameFrames) << c.name;
        EXPECT_EQ(realAt, c.realFrames) << c.name;
    }
}

TEST_F(TaskFixture, ConditionsSubTasksAndEndOfFrame)
{
    std::vector<std::string> log;
    bool open = false;
    auto child = [&]() -> Task {
        log.push_back("child start");
        co_await WaitUntil{[&] { return open; }};
        log.push_back("child end");
    };
    auto parent = [&]() -> Task {
        co_await WaitUntil{[] { return true; }}; // already true: goes on at once
        log.push_back("parent");
        co_await child();
        log.push_back("after child");
        co_await WaitWhile{[&] { return open; }};
        log.push_back("closed");
        co_await WaitForEndOfFrame{};
        log.push_back("end of frame");
    };
    runner->StartCoroutine(parent());
    // The child also runs at once up to its own wait, within the same StartCoroutine call.
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child start"}));
    game.RunFrames(3);
    EXPECT_EQ(log.size(), 2u);
    open = true;
    // One frame ends the child and carries the parent on to its next wait, which holds because the
    // flag is still set.
    game.RunFrames(1);
    EXPECT_EQ(log.back(), "after child");
    open = false;
    // The end-of-frame wait is over within the frame that reached it, so both entries appear after
    // one frame.
    game.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child start", "child end", "after child", "closed",
                                             "end of frame"}));
}

TEST_F(TaskFixture, StoppedTasksRunTheirGuardsAndNeverTheirLastLine)
{
    bool guardRan = false, lastLine = false;
    auto task = [&]() -> Task {
        ScopeGuard guard([&] { guardRan = true; });
        co_await WaitForSeconds{10};
        lastLine = true;
    };
    TaskHandle h = runner->StartCoroutine(task());
    game.RunFrames(2);
    // Stopping destroys the suspended coroutine with its locals, so the guard fires within this
    // call; no frame is run before the check.
    runner->StopCoroutine(h);
    EXPECT_TRUE(guardRan);
    // 200 frames are 20 s, twice the wait, so a task that was still alive would have reached its
    // last line.
    game.RunFrames(200);
    EXPECT_FALSE(lastLine);

    // Owner destroyed: its tasks end with it.
    guardRan = false;
    runner->StartCoroutine(task());
    Destroy(runner->GetGameObject());
    game.RunFrames(1);
    EXPECT_TRUE(guardRan);
    EXPECT_EQ(World::Current().Tasks().Count(), 0u);
}

TEST_F(TaskFixture, DeactivationStopsTasksButDisablingDoesNot)
{
    int ticks = 0;
    auto task = [&]() -> Task {
        while (true) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    runner->StartCoroutine(task());
    runner->SetEnabled(false);
    game.RunFrames(2);
    // One tick at the start and one for each of the two frames run while the component was
    // disabled.
    EXPECT_EQ(ticks, 3);
    runner->GetGameObject()->SetActive(false);
    game.RunFrames(2);
    EXPECT_EQ(ticks, 3);
    LogCapture log;
    EXPECT_FALSE(runner->StartCoroutine(task())) << "an inactive object cannot start tasks";
    EXPECT_TRUE(log.Contains(LogPriority::Error, "inactive"));
}

TEST_F(TaskFixture, AThrowingTaskIsLoggedAndEnded)
{
    LogCapture log;
    bool after = false;
    auto thrower = []() -> Task {
        // Waiting first makes the exception come out while a frame is run and not inside
        // StartCoroutine.
        co_await NextFrame{};
        throw std::runtime_error("broken data");
    };
    auto parent = [&]() -> Task {
        // The exception passes through this wait into the parent, which ends too; hence no task is
        // left in the count.
        co_await thrower();
        after = true;
    };
    runner->StartCoroutine(parent());
    game.RunFrames(3);
    EXPECT_FALSE(after);
    EXPECT_TRUE(log.Contains(LogPriority::Error, "broken data"));
    EXPECT_EQ(World::Current().Tasks().Count(), 0u);
}

TEST_F(TaskFixture, WaitingOnATaskWhoseOwnerIsDestroyedEnds)
{
    Runner* other = GameObject::Create("Other")->AddComponent<Runner>();
    TaskHandle longOne = other->StartCoroutine(IEWaitGame(100));
    bool released = false;
    // The waiter belongs to the runner, so destroying the other object does not end it directly:
    // it is released because the task it waits for is gone. Five frames are 0.5 s of that task's
    // 100 s, so its normal end plays no part.
    auto waiter = [&]() -> Task {
        co_await WaitForTask{longOne};
        released = true;
    };
    runner->StartCoroutine(waiter());
    game.RunFrames(5);
    EXPECT_FALSE(released);
    Destroy(other->GetGameObject());
    game.RunFrames(2);
    EXPECT_TRUE(released);
}

TEST_F(TaskFixture, TasksResumeInStartOrder)
{
    std::string order;
    auto tagger = [&](char c) -> Task {
        for (int i = 0; i < 2; ++i) {
            co_await NextFrame{};
            order += c;
        }
    };
    runner->StartCoroutine(tagger('a'));
    runner->StartCoroutine(tagger('b'));
    runner->StartCoroutine(tagger('c'));
    game.RunFrames(2);
    // The order holds in every round; running each task to its end in turn would give "aabbcc".
    EXPECT_EQ(order, "abcabc");
}

} // namespace

namespace {

using namespace engine;

// GCC 12 destroyed the awaitable temporary of `co_await WaitUntil{...}` twice,
// which freed a captured weak handle twice. The conditions now live with the scheduler.
TEST_F(TaskFixture, ConditionsCapturingHandlesSurviveTheirWaits)
{
    Ref<GameObject> target = GameObject::Create("Target");
    bool done = false;
    // The handle is passed by value, so the coroutine keeps its own copy, and the condition copies
    // it again. Neither depends on the test's local.
    auto task = [&done](Ref<GameObject> ref) -> Task {
        // A condition that owns state is named first: GCC 12 also destroys the
        // closure temporary of a co_await expression twice.
        auto alive = [ref] { return ref.Get() != nullptr; };
        co_await WaitUntil{alive}; // already true
        co_await WaitWhile{alive};
        done = true;
    };
    runner->StartCoroutine(task(target));
    game.RunFrames(2);
    EXPECT_FALSE(done);
    Destroy(target.Get());
    game.RunFrames(2);
    EXPECT_TRUE(done);
}

} // namespace
