// A platform that owns the loop gets the frames one call at a time, and the
// engine stops handing them out at Quit or at the frame limit.
#include "engine/app/Engine.h"

#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Engine;

// Restores the engine's own loop when the test ends.
struct FrameLoopGuard {
    ~FrameLoopGuard() { Engine::SetFrameLoop(nullptr); }
};

TEST(EngineFrameLoopTest, APlatformLoopRunsEachFrameUntilQuitOrTheLimit)
{
    struct Case {
        int quitAtFrame;   // 0: never
        int64_t maxFrames; // 0: no limit
        int framesRun;
        int status;
    };
    const Case cases[] = {
        {3, 0, 3, 7},  // Quit in the third frame ends the loop after it
        {0, 5, 5, 0},  // the limit ends it
        {2, 5, 2, 7},  // Quit before the limit
    };
    for (const Case& c : cases) {
        FrameLoopGuard guard;
        int calls = 0;
        Engine::SetFrameLoop([&calls](std::function<bool()> frame) {
            // The platform calls until told to stop, with a safety net.
            while (calls < 100) {
                ++calls;
                if (!frame())
                    return;
            }
        });
        Engine engine(std::make_unique<engine::VirtualClock>(1.0 / 60));
        int ticks = 0;
        engine.AddHook(engine::FramePhase::EndOfFrame, [&] {
            ++ticks;
            if (ticks == c.quitAtFrame)
                engine.Quit(7);
        });
        EXPECT_EQ(engine.Run(c.maxFrames), c.status) << "quit at " << c.quitAtFrame << ", limit " << c.maxFrames;
        EXPECT_EQ(ticks, c.framesRun) << "quit at " << c.quitAtFrame << ", limit " << c.maxFrames;
        EXPECT_EQ(calls, c.framesRun) << "the platform was asked for a frame more than needed";
    }
}

TEST(EngineFrameLoopTest, WithoutAPlatformLoopRunLoopsByItself)
{
    Engine engine(std::make_unique<engine::VirtualClock>(1.0 / 60));
    int ticks = 0;
    engine.AddHook(engine::FramePhase::EndOfFrame, [&] { ++ticks; });
    EXPECT_EQ(engine.Run(4), 0);
    EXPECT_EQ(ticks, 4);
}

// A pass runs the hooks there were when it began: one removed by an earlier
// hook of the pass still runs (and may remove itself), one added waits for
// the next pass; what a removed hook captured lives while it runs.
TEST(EngineFrameLoopTest, HooksAddedOrRemovedDuringAPassTakeEffectAtTheNext)
{
    Engine engine(std::make_unique<engine::VirtualClock>(1.0 / 60));
    std::vector<std::string> calls;
    int second = 0;
    int added = 0;
    const int first = engine.AddHook(engine::FramePhase::EndOfFrame, [&] {
        calls.push_back("first");
        engine.RemoveHook(second);
        if (added == 0)
            added = engine.AddHook(engine::FramePhase::EndOfFrame, [&calls] { calls.push_back("added"); });
    });
    auto kept = std::make_shared<std::string>("second");
    second = engine.AddHook(engine::FramePhase::EndOfFrame, [&engine, &calls, &second, kept] {
        calls.push_back(*kept);
        engine.RemoveHook(second); // itself, already removed: harmless
    });
    kept.reset();
    engine.Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    engine.Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
    engine.RemoveHook(first);
    calls.clear();
    engine.Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

// Phases keep their own order however many hooks they hold and however the
// adds of phases interleave; a hook removed by an earlier one of the same pass
// still runs in it, and is gone from the next.
TEST(EngineFrameLoopTest, EachPhaseRunsItsHooksInTheOrderAdded)
{
    for (const int count : {1, 8, 9, 20}) {
        SCOPED_TRACE(count);
        Engine engine(std::make_unique<engine::VirtualClock>(1.0 / 60));
        std::vector<int> render, end;
        std::vector<int> endIds;
        for (int i = 0; i < count; ++i) {
            engine.AddHook(engine::FramePhase::Render, [&render, i] { render.push_back(i); });
            endIds.push_back(engine.AddHook(engine::FramePhase::EndOfFrame, [&, i] {
                end.push_back(i);
                if (i == 0 && count > 1)
                    engine.RemoveHook(endIds[size_t(count) - 1]);
            }));
        }
        std::vector<int> all;
        for (int i = 0; i < count; ++i)
            all.push_back(i);
        engine.Tick();
        EXPECT_EQ(render, all);
        EXPECT_EQ(end, all);
        render.clear();
        end.clear();
        engine.Tick();
        EXPECT_EQ(render, all);
        if (count > 1)
            all.pop_back();
        EXPECT_EQ(end, all);
    }
}

} // namespace
