// Raising a hub event with five handlers (budget: 100 ns).
#include "base/AppActions.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

// Both benchmarks connect the handlers of four Counter objects to a hub event, then time Raise
// alone, once without an argument and once with a bool.
struct Counter {
    int hits = 0;
    void OnEvent() { benchmark::DoNotOptimize(++hits); }
    // The step depends on the argument, so it has to reach the handler: false then true takes hits
    // from 0 to 1 to 3.
    void OnShoot(bool isFake) { benchmark::DoNotOptimize(hits += isFake ? 2 : 1); }
};

void RaiseFiveHandlers(benchmark::State& state)
{
    std::array<Counter, 4> counters; // plus the default handler makes five
    // Declared after counters, so destroyed before them: the connections go while their target
    // objects still exist.
    std::array<engine::Connection, 4> connections;
    for (size_t i = 0; i < counters.size(); ++i)
        connections[i] = App::AppActions::UpdateCoin().Connect(&counters[i], &Counter::OnEvent);
    for (auto _ : state)
        App::AppActions::UpdateCoin().Raise();
    // Asked of the event itself, so a change in its default handlers shows up beside the time.
    state.counters["handlers"] = static_cast<double>(App::AppActions::UpdateCoin().Count());
}
BENCHMARK(RaiseFiveHandlers);

void RaiseFiveHandlersWithArgument(benchmark::State& state)
{
    std::array<Counter, 4> counters;
    std::array<engine::Connection, 4> connections;
    for (size_t i = 0; i < counters.size(); ++i)
        connections[i] = App::AppActions::Shoot().Connect(&counters[i], &Counter::OnShoot);
    bool isFake = false;
    for (auto _ : state) {
        App::AppActions::Shoot().Raise(isFake);
        isFake = !isFake;
    }
}
BENCHMARK(RaiseFiveHandlersWithArgument);

} // namespace

BENCHMARK_MAIN();
