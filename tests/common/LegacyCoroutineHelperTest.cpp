/*
 * Runs the coroutine tasks that wait, scale, move, fade and animate text on a component inside a
 * headless game. A wrapper task awaits the task under test and then notes the time and frame at
 * which it ended. The tests step the game by hand and read those notes together with the objects
 * the task changed. The game has to exist before the objects are created, and the notes have to
 * outlive the wrapper that writes to them.
 */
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
    // The other two fields mean something only once this is true; until then they hold -1.
    bool done = false;
    double endedAt = -1.0;
    int64_t endFrame = -1;
};

// The inner task is taken by value, so the wrapper's own frame keeps it alive. The Watch is held
// by reference and must stay in place until the wrapper ends or is dropped.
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
    // At a tenth of normal speed a wait on game time would need ten real seconds, far past the 3
    // second limit below.
    engine::Time::SetTimeScale(0.1f);
    game.RunFrames(1);
    Watch watch;
    const double start = engine::Time::UnscaledTime();
    runner->StartCoroutine(IEWatch(LegacyCoroutineHelper::IEWaitForRealSeconds(1.f), watch));
    ASSERT_TRUE(game.RunUntil([&] { return watch.done; }, 3.0));
    // The tolerance is two frames at 60 per second, about 0.033 s.
    EXPECT_NEAR(watch.endedAt - start, 1.0, 2.0 / 60.0);
}

TEST(LegacyCoroutineHelper, ALongFrameCountsForAtMostAFifthOfASecond)
{
    HeadlessGame game(1, 0.05);
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
    game.RunFrames(1);
    Watch watch;
    // 1.02 is deliberately no multiple of 0.05: the remaining 0.77 s lies between 15 frames (0.75)
    // and 16 (0.80), so float rounding cannot shift the frame count.
    runner->StartCoroutine(IEWatch(LegacyCoroutineHelper::IEWaitForRealSeconds(1.02f), watch));
    // Counted in full, these 3 seconds would end the wait at once; capped at 0.2 s they leave it
    // running.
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
    // No frame has run since the start, so the wait must have finished inside StartCoroutine
    // itself.
    EXPECT_TRUE(watch.done);
}

} // namespace

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// Offers the same GetText and SetText as a label and records each SetText call. Writing to the
// text field directly leaves no trace in the history, which is how tests set a starting text.
struct FakeText : engine::Component {
    std::string text;
    std::vector<std::string> history;
    [[nodiscard]] const std::string& GetText() const { return text; }
    void SetText(std::string t)
    {
        text = std::move(t);
        // Copies the stored text, because the parameter has already been moved from.
        history.push_back(text);
    }
};

class HelperTasks : public ::testing::Test {
protected:
    // Declared first because members are built in order and the runner's initializer creates an
    // object in this game.
    HeadlessGame game;
    Runner* runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
    Watch watch;
    // Shares the fixture's single Watch, so a test that starts a second watched task needs a Watch
    // of its own.
    void Start(engine::Task task) { runner->StartCoroutine(IEWatch(std::move(task), watch)); }
};

TEST_F(HelperTasks, ScaleDefaultsToOneSecondLinearInRealTime)
{
    auto* window = engine::GameObject::Create("Window");
    window->GetTransform().SetLocalScale({0.f, 0.f, 1.f});
    engine::Time::SetTimeScale(0.1f);
    // A duration of 0 stands for one second and an unset ease for linear, so half a second gives a
    // scale of 0.5. On game time it would have reached only 0.05.
    Start(LegacyCoroutineHelper::IEScaleObj(window, {1.f, 1.f}, 0.f, engine::Ease::Unset));
    game.Advance(0.5);
    EXPECT_NEAR(window->GetTransform().LocalScale().x, 0.5f, 0.03f);
    EXPECT_FALSE(watch.done);
    ASSERT_TRUE(game.RunUntil([&] { return watch.done; }, 2.0));
    // No start time is subtracted, since no frame ran before the task began.
    EXPECT_NEAR(watch.endedAt, 1.0, 0.05);
    EXPECT_EQ(window->GetTransform().LocalScale(), glm::vec3(1.f, 1.f, 1.f));
}

TEST_F(HelperTasks, ScaleOfAnObjectDestroyedMidwayEnds)
{
    auto* window = engine::GameObject::Create("Window");
    Start(LegacyCoroutineHelper::IEScaleObj(window, {2.f, 2.f}, 1.f, engine::Ease::InQuad));
    game.Advance(0.3);
    engine::Destroy(window);
    // The limit expires about 0.5 s into a one second animation, so only the loss of the object
    // can end the task in time.
    EXPECT_TRUE(game.RunUntil([&] { return watch.done; }, 0.2));
}

TEST_F(HelperTasks, MoveSlidesTheAnchoredPosition)
{
    auto* panel = engine::GameObject::CreateUI("Panel");
    Start(LegacyCoroutineHelper::IEMoveObj(panel, {800.f, 0.f}, 0.f, engine::Ease::OutExpo));
    game.Advance(0.5);
    // Out-exponential at the halfway point is 1 - 2^-5 = 0.969, or about 775 of 800; a linear move
    // would be at 400.
    EXPECT_GT(panel->GetRectTransform()->anchoredPosition.x, 700.f); // out-exponential: most of the way
    ASSERT_TRUE(game.RunUntil([&] { return watch.done; }, 1.0));
    EXPECT_EQ(panel->GetRectTransform()->anchoredPosition, glm::vec2(800.f, 0.f));

    LogCapture log;
    Watch other;
    // This object is not made with CreateUI, so the task logs an error and ends without needing a
    // frame.
    runner->StartCoroutine(IEWatch(LegacyCoroutineHelper::IEMoveObj(engine::GameObject::Create("Plain"), {1.f, 1.f}, 1.f,
                                                                    engine::Ease::Linear),
                                   other));
    EXPECT_TRUE(other.done);
    EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "[IEMoveObj]"));
}

TEST_F(HelperTasks, FadeRunsOnGameTime)
{
    auto* panel = engine::GameObject::CreateUI("Panel");
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    engine::Time::SetTimeScale(0.5f);
    Start(LegacyCoroutineHelper::IEFadeObj(panel, group, 0.f, 1.f));
    // At half speed 1.2 real seconds are 0.6 s of the one second fade; the other 0.4 s take 0.8
    // real seconds, within the limit below.
    game.Advance(1.2);
    EXPECT_FALSE(watch.done);
    EXPECT_GT(group->alpha, 0.f);
    ASSERT_TRUE(game.RunUntil([&] { return watch.done; }, 1.0));
    EXPECT_EQ(group->alpha, 0.f);
}

TEST_F(HelperTasks, FadeWithoutGroupOrObjectLogsAndEnds)
{
    LogCapture log;
    auto* panel = engine::GameObject::CreateUI("Panel");
    Start(LegacyCoroutineHelper::IEFadeObj(panel, nullptr, 0.f, 1.f));
    // A missing argument ends the task during its start, before a frame runs, and each of the two
    // has its own message.
    EXPECT_TRUE(watch.done);
    Watch other;
    runner->StartCoroutine(
        IEWatch(LegacyCoroutineHelper::IEFadeObj(nullptr, panel->AddComponent<engine::CanvasGroup>(), 0.f, 1.f), other));
    EXPECT_TRUE(other.done);
    EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "[LegacyCoroutineHelper] [IEFadeObj] cg is null"));
    EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "[LegacyCoroutineHelper] [IEFadeObj] objParam is null"));
}

TEST_F(HelperTasks, DotsCycleEveryQuarterSecondWhileTheTextLives)
{
    auto* text = engine::GameObject::CreateUI("Label")->AddComponent<FakeText>();
    text->text = "Loading";
    Start(LegacyCoroutineHelper::IEDoDotEffect(text));
    game.Advance(1.3);
    // The dots replace the text instead of following it, and "Loading" is absent because it was
    // set directly. After three dots the cycle returns to one dot, not to the empty text.
    EXPECT_EQ(text->history, (std::vector<std::string>{"", ".", "..", "...", "."}));
    engine::Destroy(text->GetGameObject());
    EXPECT_TRUE(game.RunUntil([&] { return watch.done; }, 1.0));
}

TEST_F(HelperTasks, NumberCountsToItsTargetWhileTheTaskEndsAtOnce)
{
    auto* text = engine::GameObject::CreateUI("Coins")->AddComponent<FakeText>();
    text->text = "10";
    Start(LegacyCoroutineHelper::IEDoUpdatingNumberEffectInTextComponent(text, 20));
    // The count goes on after its task has ended, so a caller that awaits the task does not wait
    // for the final number.
    EXPECT_TRUE(watch.done);
    game.Advance(0.5);
    const int midway = std::stoi(text->text);
    // Counting from 10 to 20 takes about a second, so the middle is near 15; the bounds leave room
    // for frame steps and rounding.
    EXPECT_GT(midway, 12);
    EXPECT_LT(midway, 18);
    game.Advance(0.6);
    EXPECT_EQ(text->text, "20");
}

TEST_F(HelperTasks, TextTasksDriveTheEngineLabel)
{
    auto* label = engine::GameObject::CreateUI("Coins")->AddComponent<engine::Text>();
    label->SetText("0");
    runner->StartCoroutine(LegacyCoroutineHelper::IEDoUpdatingNumberEffectInTextComponent(label, 5));
    // Lets the count finish first, otherwise it and the dots would both write to this label.
    game.Advance(1.1);
    EXPECT_EQ(label->GetText(), "5");
    runner->StartCoroutine(LegacyCoroutineHelper::IEDoDotEffect(label));
    game.Advance(0.3);
    EXPECT_EQ(label->GetText(), ".");
}

TEST_F(HelperTasks, NumberEffectOnBadOrHiddenText)
{
    LogCapture log;
    auto* bad = engine::GameObject::CreateUI("Bad")->AddComponent<FakeText>();
    bad->text = "ten";
    runner->StartCoroutine(LegacyCoroutineHelper::IEDoUpdatingNumberEffectInTextComponent(bad, 7));
    // A text that cannot be read as a number gives no start to count from, so the target is
    // written at once.
    EXPECT_EQ(bad->text, "7");
    EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "[IEDoUpdatingNumberEffectInTextComponent] Not a number"));

    auto* hidden = engine::GameObject::CreateUI("Hidden");
    auto* text = hidden->AddComponent<FakeText>();
    text->text = "3";
    // The runner stays active; it is the text's own hidden object that keeps the count from
    // changing it.
    hidden->SetActive(false);
    runner->StartCoroutine(LegacyCoroutineHelper::IEDoUpdatingNumberEffectInTextComponent(text, 9));
    game.Advance(1.2);
    EXPECT_EQ(text->text, "3");
}

} // namespace
