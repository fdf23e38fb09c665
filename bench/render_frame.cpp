// The renderer's budgets on Mesa's software rasteriser: a match-like 3D view
// with a HUD at 720x1280 (median of 600 frames, presented without vsync),
// the time from nothing to the first presented frame, and the peak memory of
// the process meanwhile. Needs a display: run under scripts/with-display.
#include "engine/platform/Window.h"
#include "engine/render/UiDrawList.h"
#include "support/StadiumTestScene.h"
#include "support/TestDisplay.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Peak resident memory of this process in MB (VmHWM).
double PeakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

UiDrawList Hud(const CanvasScale& canvas)
{
    UiDrawList ui;
    ui.AddRect({0, 0, canvas.canvasSize.x, 160}, {0.05f, 0.1f, 0.25f, 0.85f});
    UiTextStyle score;
    score.fontSize = 72;
    score.style = FontStyle::Bold;
    score.align = TextAlign::MiddleCenter;
    ui.AddText({0, 0, canvas.canvasSize.x, 160}, "GER  3 - 2  FRA", {1, 1, 1, 1}, score);
    for (int i = 0; i < 10; ++i)
        ui.AddRect({120.0f + i * 86.0f, 190, 64, 64}, i % 3 ? glm::vec4(0.2f, 0.8f, 0.3f, 1) : glm::vec4(0.9f, 0.2f, 0.2f, 1), 32);
    UiTextStyle hint;
    hint.fontSize = 44;
    hint.align = TextAlign::MiddleCenter;
    ui.AddText({0, 1700, canvas.canvasSize.x, 120}, "Drag from the ball towards the goal", {1, 1, 1, 0.9f}, hint);
    return ui;
}

// state.range(0): 1 draws the match view and HUD, 0 only clears and presents
// (the floor set by the window system).
void BM_MatchFrame720x1280(benchmark::State& state)
{
    const bool drawScene = state.range(0) != 0;
    std::string why;
    if (!testing_support::EnsureTestDisplay(&why)) {
        state.SkipWithError(("no display: " + why).c_str());
        return;
    }
    const auto start = Clock::now();
    WindowConfig config;
    config.size = {720, 1280};
    config.vsync = false;
    config.resizable = false;
    auto window = CreateSdlWindow(config, &why);
    if (!window) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    auto renderer = window->CreateRenderer();
    auto scene = testing_support::StadiumTestScene::Build(window->DrawableSize());
    const CanvasScale canvas = ComputeCanvasScale(glm::vec2(window->DrawableSize()));
    const UiDrawList hud = Hud(canvas);
    auto frame = [&] {
        std::vector<InputEvent> events;
        window->PollEvents(events);
        renderer->BeginFrame(window->DrawableSize());
        if (drawScene) {
            renderer->DrawScene(scene.queue);
            renderer->DrawUi(hud, canvas);
        }
        renderer->EndFrame();
        window->Present();
    };
    frame();
    const double firstFrameMs = Ms(Clock::now() - start);

    std::vector<double> times;
    for (auto _ : state) {
        times.clear();
        for (int i = 0; i < 600; ++i) {
            const auto t0 = Clock::now();
            frame();
            times.push_back(Ms(Clock::now() - t0));
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p95_ms"] = times[times.size() * 95 / 100];
    state.counters["first_frame_ms"] = firstFrameMs;
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["draw_calls"] = renderer->LastFrameStats().drawCalls;
}
BENCHMARK(BM_MatchFrame720x1280)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
