// Frame time of the real game's match view: the built game in a 720x1280
// window, driven through its automation interface into the first match of a
// cup until the user shoots, then timed over 600 frames of the shooting view
// (the dressed stadium, the figures, the HUD and the game's own logic, all in
// one frame as a player gets it); leaves a screenshot of that view in
// build/<preset>/artifacts/bench/. Beside it, in the same run: the bare
// window's clear-and-present at the same size (the floor of a frame), the
// pixels the view shades and its draw calls, and the game's resident memory
// by what holds it, against the same for the bare window (the driver's and
// the window system's share). Needs a display: run under scripts/with-display.
#include "e2e/AutomationDriver.h"
#include "support/BareWindow.h"
#include "support/MemoryMap.h"
#include "support/TestDisplay.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kChunk = 20;  // frames per timed command
constexpr int kChunks = 30; // 600 frames in all

// CPU time so far, in ms, of a process (all its threads: the rasteriser's
// too) or, from /proc/PID/task/TID/stat, of one of its threads.
double CpuMsFromStat(const std::string& statFile)
{
    std::ifstream stat(statFile);
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')'); // the name may hold spaces
    if (close == std::string::npos)
        return 0.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) // utime, stime
            ticks += std::stod(field);
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double ProcessCpuMs(int pid)
{
    return CpuMsFromStat("/proc/" + std::to_string(pid) + "/stat");
}

// The main thread's: the game's logic and the drawing calls, not the rasteriser's work.
double MainThreadCpuMs(int pid)
{
    return CpuMsFromStat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat");
}

// Peak resident memory of a process so far (VmHWM), in MB.
double PeakMegabytes(int pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

void SetMemoryCounters(benchmark::State& state, const testing_support::MemoryMap& m)
{
    state.counters["resident_MB"] = m.TotalMB();
    state.counters["driver_MB"] = m.driverMB;
    state.counters["program_MB"] = m.programMB;
    state.counters["libraries_MB"] = m.librariesMB;
    state.counters["assets_MB"] = m.assetsMB;
    state.counters["other_files_MB"] = m.otherFilesMB;
    state.counters["anonymous_MB"] = m.anonymousMB;
}

class Driver : public e2e::Driver {
public:
    explicit Driver(e2e::GameProcess& game) : e2e::Driver(game, std::chrono::seconds(120)) {}

    // Home -> first cup -> first team -> its first match, until the user shoots.
    void ToShootingView()
    {
        Ok("waitfor Home 60");
        Ok("tap Screens/SMManager/HomeSM/Mid/PlayGK");
        Ok("waitfor Leagues 60");
        Ok("wait 1");
        Tap(ButtonUnder("Screens/SMManager/LeaguesSM/Mid/Content/List/Content/"), "cup");
        Ok("waitfor Teams 60");
        Ok("wait 1");
        Tap(ButtonUnder("Screens/SMManager/TeamsSM/Mid/List/Content/"), "team");
        Ok("wait 0.8");
        AnswerDialogs();
        Ok("waitfor GKSchedule 60");
        Ok("wait 1");
        Tap(Button("GUI/BotMenu/NextBtn"), "next match");
        Ok("waitfor Match 60");
        Ok("waitfor match:Shooter 60");
        Ok("wait 1.5");
    }
};

// state.range(0): 1 as shipped (the static layer kept), 0 with the layer off
// (every frame draws the whole stadium), for comparing in the same run.
void BM_GameShootingViewFrame(benchmark::State& state)
{
    const bool keepLayer = state.range(0) != 0;
    std::string why;
    if (!testing_support::EnsureTestDisplay(&why)) {
        state.SkipWithError(("no display: " + why).c_str());
        return;
    }
    ::setenv("VANTARO_BACKEND_URL", "http://127.0.0.1:9/parse/", 1); // refused at once: no waiting on a network
    e2e::TempDir dir;
    e2e::GameProcess game(dir.Path(), {"--window", "720x1280", "--seed", "4"},
                          {{"SDL_AUDIODRIVER", "dummy"}, {"VANTARO_STATIC_LAYER", keepLayer ? "1" : "0"}}, false);
    Driver d(game);
    std::vector<double> chunkMs;
    double cpuMs = 0;
    double mainCpuMs = 0;
    double peakMB = 0;
    testing_support::MemoryMap memory;
    json render = json::object();
    std::string stillIn;
    double layerRedraws = -1;
    try {
        d.ToShootingView();
        const auto redraws = [&d] {
            return d.Do("renderstats")["render"].value("static_layer_redraws", 0.0);
        };
        const double redrawsBefore = redraws();
        for (auto _ : state) {
            const double cpuStart = ProcessCpuMs(game.Pid());
            const double mainCpuStart = MainThreadCpuMs(game.Pid());
            for (int i = 0; i < kChunks; ++i) {
                const auto t0 = Clock::now();
                d.Ok("frames " + std::to_string(kChunk));
                chunkMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kChunk);
            }
            cpuMs = ProcessCpuMs(game.Pid()) - cpuStart;
            mainCpuMs = MainThreadCpuMs(game.Pid()) - mainCpuStart;
        }
        layerRedraws = redraws() - redrawsBefore;
        stillIn = d.Do("state")["match"].value("state", "");
        peakMB = PeakMegabytes(game.Pid());
        // The fonts come from the build's copy when the assets hold none.
        memory = testing_support::ReadMemoryMap(game.Pid(), {VANTARO_SOURCE_DIR "/assets", VANTARO_TEST_BINARY_DIR "/fonts"});
        render = d.Do("renderstats").value("render", json::object());
        // The view that was timed, to look at beside the number.
        d.Ok("screenshot " + testing_support::ArtifactPath("bench", "shooting_view_720x1280.png"));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    game.Send("quit");
    game.CloseAndWait();
    if (chunkMs.empty())
        return;
    if (stillIn != "Shooter")
        state.SkipWithError(("the shooting view ended while timed (now " + stillIn + ")").c_str());
    double sum = 0;
    for (double v : chunkMs)
        sum += v;
    std::sort(chunkMs.begin(), chunkMs.end());
    // Each sample is the mean of 20 frames; their median stands for the frame.
    state.counters["median_ms"] = chunkMs[chunkMs.size() / 2];
    state.counters["mean_ms"] = sum / static_cast<double>(chunkMs.size());
    state.counters["worst_20_frames_ms"] = chunkMs.back();
    // The game's CPU per frame, all threads: steadier than wall time on a loaded machine.
    state.counters["cpu_ms_per_frame"] = cpuMs / static_cast<double>(kChunk * kChunks);
    state.counters["main_thread_cpu_ms_per_frame"] = mainCpuMs / static_cast<double>(kChunk * kChunks);
    // From start through the menus into a match: the window's peak memory in play.
    state.counters["peak_MB"] = peakMB;
    SetMemoryCounters(state, memory);
    // Of the 600 frames, how many drew the static layer again (the crowd's
    // frames change five times a second).
    state.counters["layer_redraws"] = layerRedraws;
    for (const char* key : {"draw_calls", "screen_pixels", "pixels_shaded", "pixels_opaque", "pixels_sky",
                            "pixels_transparent", "pixels_ui", "pixels_layer"})
        if (render.contains(key))
            state.counters[key] = render[key].get<double>();
    if (render.contains("pixels_shaded"))
        state.counters["overdraw"] = render["pixels_shaded"].get<double>() / render["screen_pixels"].get<double>();
}
BENCHMARK(BM_GameShootingViewFrame)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

// The floor: a window of the same size that only clears and presents (600
// frames, median), and what such a window holds in memory.
void BM_BareWindowFrame(benchmark::State& state)
{
    std::string why;
    if (!testing_support::EnsureTestDisplay(&why)) {
        state.SkipWithError(("no display: " + why).c_str());
        return;
    }
    testing_support::BareWindowFrames frames;
    for (auto _ : state)
        frames = testing_support::MeasureBareWindow({720, 1280}, 600, &why);
    if (frames.medianMs < 0) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    state.counters["median_ms"] = frames.medianMs;
    state.counters["p95_ms"] = frames.p95Ms;
    SetMemoryCounters(state, testing_support::ReadMemoryMap(0));
}
BENCHMARK(BM_BareWindowFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
