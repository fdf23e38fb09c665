// Frame-loop costs: many waiting tasks resumed in one frame, and an empty
// frame over a thousand objects with an Update hook.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "support/HeadlessGame.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// Both benchmarks build a headless game and fill its world before the timed loop, then time single
// RunFrames(1) calls, so creating objects and starting coroutines stays out of the figures.
class Holder : public Component {};

class Ticker : public Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

// Has no exit, so no coroutine finishes while frames are timed; each resumption just loops back to
// the next co_await.
Task IEForever()
{
    while (true)
        co_await NextFrame{};
}

void BM_ResumeTenThousandTasks(benchmark::State& state)
{
    testing_support::HeadlessGame game;
    Holder* holder = GameObject::Create("Holder")->AddComponent<Holder>();
    for (int i = 0; i < 10000; ++i)
        holder->StartCoroutine(IEForever());
    for (auto _ : state)
        game.RunFrames(1);
    state.counters["tasks"] = static_cast<double>(World::Current().Tasks().Count());
}
BENCHMARK(BM_ResumeTenThousandTasks)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrameThousandUpdates(benchmark::State& state)
{
    testing_support::HeadlessGame game;
    for (int i = 0; i < 1000; ++i)
        GameObject::Create("T")->AddComponent<Ticker>();
    // One untimed frame first, so work done only on the new components' first frame does not fall
    // into a sample.
    game.RunFrames(1);
    for (auto _ : state)
        game.RunFrames(1);
}
BENCHMARK(BM_EmptyFrameThousandUpdates)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
