// The game binary driven through its automation interface, headless: the time
// from start to the home screen with the backend unreachable, and a whole
// simulated cup played by taps.
#include "e2e/AutomationDriver.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// The backend address points at a closed port, so every request is refused at
// once (a test backend may be running on the default one).
void Offline() { ::setenv("VANTARO_BACKEND_URL", "http://127.0.0.1:9/parse/", 1); }

class Player : public e2e::Driver {
public:
    using e2e::Driver::Driver;

    // Home -> first cup -> first team -> confirmed; then the next button to the end.
    int PlayFirstCup()
    {
        Ok("waitfor Home 30");
        Ok("tap Screens/SMManager/HomeSM/Mid/PlayGK");
        Ok("waitfor Leagues 30");
        Ok("tap " + ButtonUnder("Screens/SMManager/LeaguesSM/Mid/Content/List/Content/"));
        Ok("waitfor Teams 30");
        Ok("tap " + ButtonUnder("Screens/SMManager/TeamsSM/Mid/List/Content/"));
        Ok("wait 0.8");
        AnswerDialog();
        Ok("waitfor GKSchedule 60");
        int matches = 0;
        for (int step = 0; step < 400 && matches <= 20; ++step) {
            if (AnswerDialog())
                continue;
            Ok("waitfor GKSchedule 60");
            if (AnswerDialog())
                continue;
            const std::string next = Button("GUI/BotMenu/NextBtn");
            if (next.empty())
                return matches;
            Ok("tap " + next);
            Ok("frames 10");
            const std::string screen = Screen();
            if (screen == "Match" || screen == "Endmatch")
                ++matches;
        }
        throw std::runtime_error("the cup did not end");
    }
};

void BM_StartToHome(benchmark::State& state)
{
    Offline();
    for (auto _ : state) {
        e2e::TempDir dir;
        const auto start = Clock::now();
        e2e::GameProcess game(dir.Path(), {"--seed", "7"});
        Player p(game);
        try {
            p.Ok("waitfor Home 30");
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        state.PauseTiming();
        (void)game.CloseAndWait();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToHome)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_SimulatedCupThroughAutomation(benchmark::State& state)
{
    Offline();
    int matches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e2e::TempDir dir;
        e2e::GameProcess game(dir.Path(), {"--seed", "11"});
        Player p(game);
        try {
            p.Ok("waitfor Home 30");
            p.Ok("pref set Debug_IsMatchSimulated true");
            p.Ok("pref set Debug_IsUserAlwaysWin true");
            state.ResumeTiming();
            const auto start = Clock::now();
            matches = p.PlayFirstCup();
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        state.PauseTiming();
        (void)game.CloseAndWait();
        state.ResumeTiming();
    }
    state.counters["matches"] = matches;
}
BENCHMARK(BM_SimulatedCupThroughAutomation)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
