// The renderer's budgets on Mesa's software rasteriser: a match-like 3D view
// with a HUD at 720x1280 (median of 600 frames, presented without vsync; the
// steady frame with the static layer kept, the same frame drawn whole, and
// the frame that draws the layer again),
// the time from nothing to the first presented frame, and the peak memory of
// the process meanwhile; then the real game started in a 720x1280 window a
// few times: its own count from process start to the first presented frame
// and its peak memory. Needs a display: run under scripts/with-display.
#include "engine/display/Window.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/UiDrawList.h"
#include "support/StadiumTestScene.h"
#include "support/TestDisplay.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// CPU time of every thread of this process so far (the rasteriser's too), in ms.
double ProcessCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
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

// state.range(0) picks what a frame draws: the floor (the bare window's
// clear and present, set by the window system), or the match view and HUD
// with the ball moving a little each frame, in three ways:
enum FrameKind {
    kBare = 0,
    kSteady = 1,     // the static layer kept: the frame of play
    kWholeScene = 2, // no static layer: everything drawn each frame
    kLayerRedraw = 3 // the crowd changes its frame every frame: the layer drawn again each time
};

void BM_MatchFrame720x1280(benchmark::State& state)
{
    const auto kind = static_cast<FrameKind>(state.range(0));
    const bool drawScene = kind != kBare;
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
    renderer->KeepStaticLayer(kind != kWholeScene);
    auto scene = testing_support::StadiumTestScene::Build(window->DrawableSize());
    const CanvasScale canvas = ComputeCanvasScale(glm::vec2(window->DrawableSize()));
    const UiDrawList hud = Hud(canvas);
    engine::MeshItem& ball = scene.queue.meshes.back();
    const glm::mat4 ballOnSpot = ball.model;
    int frameIndex = 0;
    auto frame = [&] {
        // The ball rolls to and fro over a metre; the crowd shows its other
        // half every frame when the layer is to be drawn again each time.
        ++frameIndex;
        const float t = static_cast<float>(frameIndex % 60) / 60.0f;
        ball.model = glm::translate(ballOnSpot, glm::vec3(t * 4.0f, 0.0f, 0.0f));
        if (kind == kLayerRedraw)
            for (auto& s : scene.queue.sprites)
                s.uvRect.x = frameIndex % 2 ? 0.5f : 0.0f;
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
    double cpuMs = 0;
    int64_t redrawsBefore = 0;
    // Fewer frames for counting instructions under callgrind (VANTARO_BENCH_FRAMES).
    const char* framesEnv = std::getenv("VANTARO_BENCH_FRAMES");
    const int frames = framesEnv ? std::max(1, std::atoi(framesEnv)) : 600;
    for (auto _ : state) {
        times.clear();
        redrawsBefore = renderer->LastFrameStats().staticLayerRedraws;
        const double cpuStart = ProcessCpuMs();
        for (int i = 0; i < frames; ++i) {
            const auto t0 = Clock::now();
            frame();
            times.push_back(Ms(Clock::now() - t0));
        }
        cpuMs = ProcessCpuMs() - cpuStart;
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p95_ms"] = times[times.size() * 95 / 100];
    // All threads' CPU per frame: steadier than wall time on a loaded machine.
    state.counters["cpu_ms_per_frame"] = cpuMs / static_cast<double>(times.size());
    state.counters["first_frame_ms"] = firstFrameMs;
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["draw_calls"] = renderer->LastFrameStats().drawCalls;
    // Of the 600 frames, how many drew the static layer again.
    state.counters["layer_redraws"] =
        static_cast<double>(renderer->LastFrameStats().staticLayerRedraws - redrawsBefore);
    // One more frame with its pixels counted: how much of the time is overdraw.
    if (drawScene && renderer->CountPixelsNextFrame()) {
        frame();
        const RenderStats& s = renderer->LastFrameStats();
        const glm::ivec2 size = window->DrawableSize();
        const double screen = static_cast<double>(size.x) * size.y;
        state.counters["screen_pixels"] = screen;
        state.counters["pixels_shaded"] = static_cast<double>(s.PixelsShaded());
        state.counters["overdraw"] = static_cast<double>(s.PixelsShaded()) / screen;
        state.counters["pixels_opaque"] = static_cast<double>(s.pixelsOpaque);
        state.counters["pixels_sky"] = static_cast<double>(s.pixelsSky);
        state.counters["pixels_transparent"] = static_cast<double>(s.pixelsTransparent);
        state.counters["pixels_ui"] = static_cast<double>(s.pixelsUi);
        state.counters["pixels_layer"] = static_cast<double>(s.pixelsLayer);
        state.counters["draw_calls"] = s.drawCalls;
    }
}
BENCHMARK(BM_MatchFrame720x1280)->Arg(kSteady)->Arg(kBare)->Arg(kWholeScene)->Arg(kLayerRedraw)->Iterations(1)->Unit(benchmark::kMillisecond);

struct GameStart {
    double firstFrameMs = -1; // as the game counts it, from its process start
    double peakMB = 0;        // the child's peak resident memory
};

// Runs the built game for a few frames in a window and reads the line the
// display logs at its first frame.
GameStart RunGameOnce(const std::filesystem::path& dataDir)
{
    GameStart result;
    int out[2];
    if (pipe(out) != 0)
        return result;
    const std::string game = (std::filesystem::path(VANTARO_TEST_BINARY_DIR) / "vantaro").string();
    const std::string data = dataDir.string();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 2);
        close(out[0]);
        close(out[1]);
        execl(game.c_str(), game.c_str(), "--window", "720x1280", "--frames", "30", "--data-dir", data.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string log;
    char chunk[4096];
    ssize_t n;
    while ((n = read(out[0], chunk, sizeof chunk)) > 0)
        log.append(chunk, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    result.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    const std::string marker = "First frame presented ";
    if (size_t at = log.find(marker); at != std::string::npos)
        result.firstFrameMs = std::atof(log.c_str() + at + marker.size());
    return result;
}

void BM_GameStartToFirstFrame(benchmark::State& state)
{
    std::string why;
    if (!testing_support::EnsureTestDisplay(&why)) {
        state.SkipWithError(("no display: " + why).c_str());
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto dataDir = std::filesystem::temp_directory_path() / ("vantaro-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dataDir);
    std::vector<double> times, peaks;
    for (auto _ : state) {
        for (int i = 0; i < 7; ++i) {
            GameStart s = RunGameOnce(dataDir);
            if (s.firstFrameMs < 0) {
                state.SkipWithError("the game logged no first frame (no window?)");
                break;
            }
            times.push_back(s.firstFrameMs);
            peaks.push_back(s.peakMB);
        }
    }
    std::filesystem::remove_all(dataDir);
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    state.counters["first_frame_median_ms"] = times[times.size() / 2];
    state.counters["first_frame_min_ms"] = times.front();
    state.counters["peak_MB_max"] = *std::max_element(peaks.begin(), peaks.end());
}
BENCHMARK(BM_GameStartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
