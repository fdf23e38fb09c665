// Whole headless matches on the real stadium (the real keeper and kicker):
// their speed against real time, the computer keeper's save rate by level
// against one seeded set of user shots (straight, and the same shots bent), the user keeper's save rate when
// the swipe names the ball's area and when it names a wrong one, and the
// user keeper's save rate by side and height over mirrored kicks.
#include "base/AppActions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "match/BallLoader.h"
#include "match/GoalPostLoader.h"
#include "match/KeeperControl.h"
#include "match/KeeperLoader.h"
#include "match/KickerLoader.h"
#include "match/MatchFlow.h"
#include "match/MatchPrefs.h"
#include "match/MatchStateLoader.h"
#include "match/StadiumManager.h"
#include "shell/AppManager.h"
#include "support/HeadlessGame.h"
#include "tournaments/Match.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <iterator>
#include <string>
#include <random>
#include <vector>

namespace {

using App::MatchStateLoader;
using State = App::MatchStateLoader::State;

double CpuSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

engine::Collider* AreaHolding(const glm::vec3& point, bool right)
{
    auto* goal = App::Stadium::GoalPostLoader::Ins();
    if (!goal) return nullptr;
    if (!right) return point.x > 0.0f ? goal->CatchAreaRight : goal->CatchAreaLeft;
    for (engine::Collider* area : {static_cast<engine::Collider*>(goal->CatchAreaLeft), static_cast<engine::Collider*>(goal->CatchAreaMid),
                                   static_cast<engine::Collider*>(goal->CatchAreaRight)})
        if (area->GetBounds().Contains(point)) return area;
    return nullptr;
}

// Plays whole matches until `enough` holds, the user shooting the next of
// `shots` and catching by `rightSwipe`; `keeperLevel` > 0 fixes the computer keeper's level.
struct MatchRunner {
    struct Tally {
        int userShots = 0, userScored = 0, oppoKicks = 0, oppoSaved = 0;
        MatchStateLoader* loader = nullptr;
        void OnFinish(bool isFake, bool isGoal, App::Stadium::GoalPostArea)
        {
            if (isFake || !loader) return;
            if (loader->CSM() == State::Shooter) {
                ++userShots;
                userScored += isGoal ? 1 : 0;
            } else if (loader->CSM() == State::Keeper) {
                ++oppoKicks;
                oppoSaved += isGoal ? 0 : 1;
            }
        }
    };

    testing_support::HeadlessGame game{2020};
    std::shared_ptr<App::MemoryMatchPrefs> prefs = std::make_shared<App::MemoryMatchPrefs>();
    std::shared_ptr<App::HeadlessMatchFlow> flow = std::make_shared<App::HeadlessMatchFlow>();
    Tally tally;
    double gameSeconds = 0.0, wallSeconds = 0.0, cpuSeconds = 0.0;
    int matches = 0;

    MatchRunner()
    {
        engine::Log::SetPlatformOutput(false);
        prefs->isGuidedToCatch = prefs->isGuidedToShoot = true;
        App::MatchPrefs::Install(prefs);
        App::MatchFlow::Install(flow);
        App::AppManager::InitInstance();
    }
    ~MatchRunner()
    {
        App::MatchPrefs::Install(nullptr);
        App::MatchFlow::Install(nullptr);
    }

    // `curls`: the sidespin of each shot (none: all straight).
    void Play(const std::function<bool()>& enough, const std::vector<glm::vec3>& shots, bool rightSwipe, int keeperLevel,
              const std::vector<float>& curls = {})
    {
        engine::Connection finish = App::AppActions::FinishShoot().Connect(&tally, &Tally::OnFinish);
        size_t nextShot = 0;
        while (!enough()) {
            auto user = std::make_shared<App::Team>("Userland", "ul", "EU", 5, "FF0000", true);
            auto oppo = std::make_shared<App::Team>("Otherland", "ol", "EU", 4, "0000FF", false);
            auto match = std::make_shared<App::Match>(1, user, oppo, false);
            match->SetTeamColor();
            App::AppManager::Ins()->CurMatch = match;
            flow->endMatchCalls = 0;
            auto* stadium = App::Stadium::StadiumManager::Build(false);
            MatchStateLoader* loader = MatchStateLoader::Build();
            tally.loader = loader;
            game.RunFrames(1);
            App::AppActions::StartMatch().Raise();
            int shotAt = -1, caughtAt = -1, leveledAt = -1;
            int whistles = 0;
            struct Counter {
                int* n;
                void On() { ++*n; }
            } counter{&whistles};
            engine::Connection whistle = App::AppActions::Whistle().Connect(&counter, &Counter::On);
            const double t0 = engine::Time::UnscaledTime();
            const auto w0 = std::chrono::steady_clock::now();
            const double c0 = CpuSeconds();
            game.RunUntil(
                [&] {
                    if (flow->endMatchCalls > 0) return true;
                    App::Stadium::BallLoader* ball = loader->CurBall();
                    if (loader->CSM() == State::Shooter && whistles != shotAt && ball && !ball->IsShot() && !ball->IsDecided()) {
                        if (keeperLevel > 0 && leveledAt != whistles)
                            if (auto* keeper = loader->Keeper()) keeper->SetLevel(keeperLevel);
                        leveledAt = whistles;
                        shotAt = whistles;
                        const float curl = curls.empty() ? 0.0f : curls[nextShot % curls.size()];
                        loader->ShootByUser(shots.empty() ? glm::vec3(2.5f, 1.5f, 0.0f) : shots[nextShot++ % shots.size()], curl);
                    }
                    if (loader->CSM() == State::Keeper && whistles != caughtAt && loader->IsRealOppoBallShoot()) {
                        caughtAt = whistles;
                        auto* goal = App::Stadium::GoalPostLoader::Ins();
                        if (engine::Collider* area = AreaHolding(loader->ShootPoint(), rightSwipe))
                            loader->Catch(area, goal && area == goal->CatchAreaLeft);
                    }
                    return false;
                },
                1200.0);
            wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
            cpuSeconds += CpuSeconds() - c0;
            gameSeconds += engine::Time::UnscaledTime() - t0;
            ++matches;
            engine::Destroy(loader->GetGameObject());
            engine::Destroy(stadium->GetGameObject());
            game.RunFrames(2);
        }
    }
};

std::vector<glm::vec3> SeededShots()
{
    std::mt19937 aim(2020);
    std::uniform_real_distribution<float> xs(-3.45f, 3.45f), ys(0.15f, 2.3f);
    std::vector<glm::vec3> shots;
    for (int i = 0; i < 200; ++i) shots.push_back({xs(aim), ys(aim), 0.0f});
    return shots;
}

void BM_RealStadiumMatch(benchmark::State& state)
{
    MatchRunner runner;
    for (auto _ : state) {
        const int before = runner.matches;
        runner.Play([&] { return runner.matches > before; }, {}, true, 0);
    }
    state.counters["times_real_time_wall"] = runner.gameSeconds / runner.wallSeconds;
    state.counters["times_real_time_cpu"] = runner.gameSeconds / runner.cpuSeconds;
}
BENCHMARK(BM_RealStadiumMatch)->Unit(benchmark::kMillisecond)->Iterations(5);

// The computer keeper's save rate by level (1 to 7) with the keeper body of
// before the dives were mirrored: the balance its level table keeps.
constexpr double kBalanceSaveRatePct[] = {9.0, 19.5, 31.0, 45.0, 61.5, 69.0, 78.0};

// The computer keeper at one level against the same 200 user shots.
void BM_ComputerKeeperSaveRate(benchmark::State& state)
{
    const int level = int(state.range(0));
    const std::vector<glm::vec3> shots = SeededShots();
    double rate = 0.0;
    for (auto _ : state) {
        MatchRunner runner;
        engine::Random::Seed(1000 + uint64_t(level));
        runner.Play([&] { return runner.tally.userShots >= 200; }, shots, true, level);
        rate = double(runner.tally.userShots - runner.tally.userScored) / runner.tally.userShots;
        state.counters["shots"] = runner.tally.userShots;
    }
    state.counters["save_rate_pct"] = 100.0 * rate;
    state.counters["balance_pct"] = kBalanceSaveRatePct[std::clamp(level, 1, 7) - 1];
}
BENCHMARK(BM_ComputerKeeperSaveRate)->DenseRange(1, 7)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same 200 shots well bent (full sidespin, either way at random): the
// keeper reads the ball along the way it was struck, so the swerve beats it more often.
void BM_ComputerKeeperSaveRateBent(benchmark::State& state)
{
    const int level = int(state.range(0));
    const std::vector<glm::vec3> shots = SeededShots();
    std::mt19937 spin(77);
    std::vector<float> curls;
    for (size_t i = 0; i < shots.size(); ++i) curls.push_back(spin() % 2 == 0 ? 1.0f : -1.0f);
    double rate = 0.0;
    for (auto _ : state) {
        MatchRunner runner;
        engine::Random::Seed(1000 + uint64_t(level));
        runner.Play([&] { return runner.tally.userShots >= 200; }, shots, true, level, curls);
        rate = double(runner.tally.userShots - runner.tally.userScored) / runner.tally.userShots;
        state.counters["shots"] = runner.tally.userShots;
    }
    state.counters["save_rate_pct"] = 100.0 * rate;
}
BENCHMARK(BM_ComputerKeeperSaveRateBent)->DenseRange(1, 7)->Unit(benchmark::kMillisecond)->Iterations(1);

// The user's keeper (level 7) over 200 opponent kicks: 1 swipes at the ball's area, 0 at the far side.
void BM_UserKeeperSaveRate(benchmark::State& state)
{
    const bool right = state.range(0) == 1;
    double rate = 0.0;
    for (auto _ : state) {
        MatchRunner runner;
        engine::Random::Seed(right ? 7 : 8);
        runner.Play([&] { return runner.tally.oppoKicks >= 200; }, SeededShots(), right, 0);
        rate = double(runner.tally.oppoSaved) / runner.tally.oppoKicks;
        state.counters["kicks"] = runner.tally.oppoKicks;
    }
    state.counters["save_rate_pct"] = 100.0 * rate;
}
BENCHMARK(BM_UserKeeperSaveRate)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

// One cell of the aim area as the keeper sees it: its left is +x. The kicks of
// a cell on the right are those of its mirror on the left, x negated.
struct KeeperCell {
    const char* name;
    float x0, x1, y0, y1;
    bool mirrored;
};

constexpr float kSplitX = 1.2f; // where the middle catch area ends
constexpr float kAimX = 3.2f, kAimLow = 0.3f, kAimHigh = 2.2f;
constexpr KeeperCell kKeeperCells[] = {
    {"left low", kSplitX, kAimX, kAimLow, 0.9f, false},        {"right low", kSplitX, kAimX, kAimLow, 0.9f, true},
    {"left mid", kSplitX, kAimX, 0.9f, 1.5f, false},           {"right mid", kSplitX, kAimX, 0.9f, 1.5f, true},
    {"left high", kSplitX, kAimX, 1.5f, kAimHigh, false},      {"right high", kSplitX, kAimX, 1.5f, kAimHigh, true},
    {"middle-left low", 0.0f, kSplitX, kAimLow, 0.9f, false},  {"middle-right low", 0.0f, kSplitX, kAimLow, 0.9f, true},
    {"middle-left mid", 0.0f, kSplitX, 0.9f, 1.5f, false},     {"middle-right mid", 0.0f, kSplitX, 0.9f, 1.5f, true},
    {"middle-left high", 0.0f, kSplitX, 1.5f, kAimHigh, false}, {"middle-right high", 0.0f, kSplitX, 1.5f, kAimHigh, true},
};

// The user's keeper after a right swipe in time: the real stadium's level-7
// keeper follows the real ball from the kick, fired by the real kicker at
// points of one cell on the aim area's plane. 1,000 kicks a cell.
void BM_UserKeeperSaveRateBySideAndHeight(benchmark::State& state)
{
    const KeeperCell& cell = kKeeperCells[state.range(0)];
    constexpr int KICKS = 1000;
    int saved = 0, kicks = 0;
    for (auto _ : state) {
        MatchRunner runner;
        auto* stadium = App::Stadium::StadiumManager::Build(false);
        runner.game.RunFrames(1);
        std::mt19937 aim(4242 + uint32_t(state.range(0) / 2));
        std::uniform_real_distribution<float> xs(cell.x0, cell.x1), ys(cell.y0, cell.y1);
        struct Outcome {
            bool decided = false, goal = false;
            void On(bool isFake, bool isGoal, App::Stadium::GoalPostArea)
            {
                if (isFake) return;
                decided = true;
                goal = isGoal;
            }
        } outcome;
        engine::Connection finish = App::AppActions::FinishShoot().Connect(&outcome, &Outcome::On);
        saved = kicks = 0;
        for (int i = 0; i < KICKS; ++i) {
            const float x = xs(aim);
            const glm::vec3 point(cell.mirrored ? -x : x, ys(aim), -0.7f);
            stadium->Clean();
            App::Stadium::BallLoader* ball = stadium->CreateBall();
            App::Stadium::KeeperLoader* keeper = stadium->CreateKeeper("");
            App::Stadium::KickerLoader* kicker = stadium->CreateKicker("");
            if (!ball || !keeper || !kicker) {
                state.SkipWithError("the stadium made no ball, keeper or kicker");
                return;
            }
            keeper->SetLevel(App::Stadium::KeeperControl::USER_LEVEL);
            keeper->SetMyBallLoader(ball);
            runner.game.RunFrames(2);
            outcome = {};
            kicker->Shoot(point, ball, true, false, 0.0f);
            runner.game.RunUntil([&] { return outcome.decided; }, 6.0);
            ++kicks;
            saved += outcome.decided && !outcome.goal ? 1 : 0;
        }
        engine::Destroy(stadium->GetGameObject());
        runner.game.RunFrames(2);
    }
    state.SetLabel(cell.name);
    state.counters["kicks"] = kicks;
    state.counters["save_rate_pct"] = 100.0 * saved / std::max(kicks, 1);
}
BENCHMARK(BM_UserKeeperSaveRateBySideAndHeight)->DenseRange(0, int(std::size(kKeeperCells)) - 1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
