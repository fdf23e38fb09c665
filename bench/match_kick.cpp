// Costs of a kick: one frame of logic and physics while the ball flies, the
// replay's recording of one frame, a whole headless match against real time,
// and the aim accuracy of the launcher over the goal mouth.
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "match/BallLauncher.h"
#include "match/BallLoader.h"
#include "match/BasicStadium.h"
#include "match/GoalPostLoader.h"
#include "match/MatchFlow.h"
#include "match/MatchPrefs.h"
#include "match/MatchStateLoader.h"
#include "match/SimpleKicker.h"
#if __has_include("match/StadiumManager.h")
#include "match/ReplayLoader.h"
#include "match/StadiumManager.h"
#define VANTARO_HAS_STADIUM_MANAGER 1
#else
#define VANTARO_HAS_STADIUM_MANAGER 0
#endif
#include "base/AppActions.h"
#include "shell/AppManager.h"
#include "support/HeadlessGame.h"
#include "tournaments/Match.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

using App::Stadium::BasicStadium;
using App::Stadium::SimpleKicker;

void Quiet() { engine::Log::SetPlatformOutput(false); }

void BM_KickFrame(benchmark::State& state)
{
    Quiet();
    testing_support::HeadlessGame game;
    BasicStadium* stadium = BasicStadium::Build();
    (void)stadium->CreateKeeper("");
    auto* kicker = dynamic_cast<SimpleKicker*>(stadium->CreateKicker(""));
    game.RunFrames(1);
    int frame = 0;
    App::Stadium::BallLoader* ball = nullptr;
    for (auto _ : state) {
        if (frame % 60 == 0) {
            // A fresh kick every second: the ball always flies or rolls in the net.
            state.PauseTiming();
            stadium->Clean();
            ball = stadium->CreateBall();
            (void)stadium->CreateKeeper("");
            kicker = dynamic_cast<SimpleKicker*>(stadium->CreateKicker(""));
            game.RunFrames(1);
            kicker->Launcher->Shoot({1.5f + 0.1f * float(frame % 7), 1.2f, 0.0f}, ball, true, false);
            state.ResumeTiming();
        }
        game.RunFrames(1);
        ++frame;
    }
    state.counters["steps_per_frame"] = double(engine::Time::FixedDeltaTime() > 0 ? (1.0 / 60.0) / engine::Time::FixedDeltaTime() : 0);
}
BENCHMARK(BM_KickFrame)->Unit(benchmark::kMicrosecond);

#if VANTARO_HAS_STADIUM_MANAGER
// What the replay records each frame on the game's stadium in mid-kick: the
// ball, the real keeper's and kicker's poses and their shadows, into a ring
// that is full (the steady state of a kick longer than the ring).
void BM_ReplayRecordFrame(benchmark::State& state)
{
    Quiet();
    testing_support::HeadlessGame game;
    App::AppManager::InitInstance();
    auto user = std::make_shared<App::Team>("Userland", "ul", "EU", 5, "FF0000", true);
    auto oppo = std::make_shared<App::Team>("Otherland", "ol", "EU", 4, "0000FF", false);
    App::AppManager::Ins()->CurMatch = std::make_shared<App::Match>(1, user, oppo, false);
    auto* stadium = App::Stadium::StadiumManager::Build(false);
    App::Stadium::BallLoader* ball = stadium->CreateBall();
    auto* keeper = stadium->CreateKeeper("");
    auto* kicker = stadium->CreateKicker("");
    auto* replay = App::Stadium::ReplayLoader::Build(nullptr);
    game.RunFrames(1);
    kicker->Shoot({1.5f, 1.2f, 0.0f}, ball, true, false, 0.0f);
    keeper->SetMyBallLoader(ball);
    game.RunFrames(70); // the run-up done, the ball in the air, the keeper diving
    replay->BeginKick(ball, keeper->GetGameObject(), kicker->GetGameObject());
    float time = 0.0f;
    for (size_t i = 0; i < App::Stadium::ReplayBuffer::FRAME_CAPACITY; ++i) replay->RecordAt(time += 1.0f / 60.0f);
    for (auto _ : state) {
        replay->RecordAt(time += 1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.counters["frames_kept"] = double(replay->Buffer().FrameCount());
    state.counters["buffer_KB"] = double(App::Stadium::ReplayBuffer::MEMORY_BYTES) / 1024.0;
}
BENCHMARK(BM_ReplayRecordFrame)->Unit(benchmark::kMicrosecond);
#endif

struct Counter {
    int whistles = 0;
    void OnWhistle() { ++whistles; }
};

double CpuSeconds()
{
    timespec ts{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// A whole match from the kick-off whistle to its end: the user shoots at a
// point that moves along the goal mouth after each whistle and answers the
// opponent's kicks with a catch (left every third kick, else the middle).
void BM_HeadlessMatch(benchmark::State& state, void (*buildStadium)())
{
    Quiet();
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
    int kicks = 0;
    for (auto _ : state) {
        auto prefs = std::make_shared<App::MemoryMatchPrefs>();
        prefs->isGuidedToCatch = prefs->isGuidedToShoot = true;
        App::MatchPrefs::Install(prefs);
        auto flow = std::make_shared<App::HeadlessMatchFlow>();
        App::MatchFlow::Install(flow);
        testing_support::HeadlessGame game(uint64_t(state.iterations()) + 1);
        App::AppManager::InitInstance();
        auto user = std::make_shared<App::Team>("Userland", "ul", "EU", 5, "FF0000", true);
        auto oppo = std::make_shared<App::Team>("Otherland", "ol", "EU", 4, "0000FF", false);
        auto match = std::make_shared<App::Match>(1, user, oppo, false);
        match->SetTeamColor();
        App::AppManager::Ins()->CurMatch = match;
        Counter counter;
        engine::Connection c = App::AppActions::Whistle().Connect(&counter, &Counter::OnWhistle);
        buildStadium();
        App::MatchStateLoader* loader = App::MatchStateLoader::Build();
        game.RunFrames(1);
        App::AppActions::StartMatch().Raise();
        int shotAt = -1;
        int caughtAt = -1;
        const auto start = std::chrono::steady_clock::now();
        const double cpu0 = CpuSeconds();
        const double t0 = engine::Time::UnscaledTime();
        game.RunUntil(
            [&] {
                if (flow->endMatchCalls > 0) return true;
                using State = App::MatchStateLoader::State;
                App::Stadium::BallLoader* ball = loader->CurBall();
                if (loader->CSM() == State::Shooter && counter.whistles != shotAt && ball && !ball->IsShot()
                    && !ball->IsDecided()) {
                    shotAt = counter.whistles;
                    loader->ShootByUser({-2.5f + float(counter.whistles % 5), 1.3f, 0.0f});
                }
                if (loader->CSM() == State::Keeper && counter.whistles != caughtAt && loader->IsRealOppoBallShoot()
                    && App::Stadium::GoalPostLoader::Ins()) {
                    caughtAt = counter.whistles;
                    auto* goal = App::Stadium::GoalPostLoader::Ins();
                    const bool left = counter.whistles % 3 == 0;
                    loader->Catch(left ? goal->CatchAreaLeft : goal->CatchAreaMid, left);
                }
                return false;
            },
            600.0);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds += CpuSeconds() - cpu0;
        gameSeconds += engine::Time::UnscaledTime() - t0;
        kicks += loader->TeamATurn() + loader->TeamBTurn();
        App::MatchPrefs::Install(nullptr);
        App::MatchFlow::Install(nullptr);
    }
    // Wall time counts the other processes of a loaded machine; CPU time does not.
    state.counters["times_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0;
    state.counters["times_real_time_cpu"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0.0;
    state.counters["game_seconds"] = gameSeconds / double(state.iterations());
    state.counters["match_ms"] = wallSeconds * 1000.0 / double(state.iterations());
    state.counters["match_cpu_ms"] = cpuSeconds * 1000.0 / double(state.iterations());
    state.counters["kicks_per_match"] = double(kicks) / double(state.iterations());
}

void BuildBasicStadium() { (void)BasicStadium::Build(); }
BENCHMARK_CAPTURE(BM_HeadlessMatch, basic_stadium, &BuildBasicStadium)->Unit(benchmark::kMillisecond)->Iterations(5);

#if VANTARO_HAS_STADIUM_MANAGER
// The game's own stadium, undressed as in a headless game: the real keeper and kicker.
void BuildRealStadium() { (void)App::Stadium::StadiumManager::Build(false); }
BENCHMARK_CAPTURE(BM_HeadlessMatch, real_stadium, &BuildRealStadium)->Unit(benchmark::kMillisecond)->Iterations(5);
#endif

// The largest distance between a target and the real ball's path at the fixed step.
class PathProbe final : public engine::Component {
public:
    std::vector<glm::vec3> path;

protected:
    void FixedUpdate() override { path.push_back(GetTransform().Position()); }
};

void BM_AimAccuracy(benchmark::State& state)
{
    Quiet();
    float worst = 0.0f;
    for (auto _ : state) {
        testing_support::HeadlessGame game;
        BasicStadium* stadium = BasicStadium::Build();
        for (float x = -3.4f; x <= 3.41f; x += 0.34f) {
            for (float y = 0.25f; y <= 2.26f; y += 0.25f) {
                stadium->Clean();
                auto* ball = stadium->CreateBall();
                auto* kicker = dynamic_cast<SimpleKicker*>(stadium->CreateKicker(""));
                auto* probe = ball->GetGameObject()->AddComponent<PathProbe>();
                game.RunFrames(1);
                probe->path.clear();
                const glm::vec3 target(x, y, -0.3f);
                kicker->Launcher->Shoot(target, ball, true, false);
                game.Advance(0.8);
                float best = 1e9f;
                for (size_t i = 1; i < probe->path.size(); ++i) {
                    const glm::vec3 a = probe->path[i - 1];
                    const glm::vec3 ab = probe->path[i] - a;
                    const float t = std::clamp(glm::dot(target - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
                    best = std::min(best, glm::distance(a + ab * t, target));
                }
                worst = std::max(worst, best);
            }
        }
    }
    state.counters["worst_miss_cm"] = worst * 100.0f;
}
BENCHMARK(BM_AimAccuracy)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
