// Whole headless matches on the real stadium (the real keeper and kicker):
// their speed against real time, the computer keeper's save rate by level
// against one seeded set of user shots (straight, and the same shots bent),
// the user keeper's save rate when the swipe names the ball's area and when
// it names a wrong one, the user keeper's save rate reading the kicker's tell
// against guessing, by the kicker's level, and the user keeper's save rate
// by side and height over mirrored kicks.
// VANTARO_KICK_LOG=FILE writes every decided kick of the save-rate runs to
// FILE, one line each with the ball's exact position: two builds that give
// the same file give the same tables to the kick.
#include "engine/core/Random.h"
#include "match/GoalPostLoader.h"
#include "match/KickerControl.h"
#include "support/SeededMatches.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using testing_support::SeededMatchRunner;

// Appends the kicks of one run to VANTARO_KICK_LOG, when it is set.
class KickLog {
public:
    std::vector<std::string>* Lines() { return std::getenv("VANTARO_KICK_LOG") ? &_lines : nullptr; }
    ~KickLog()
    {
        const char* path = std::getenv("VANTARO_KICK_LOG");
        if (!path || _lines.empty()) return;
        std::ofstream out(path, std::ios::app);
        for (const std::string& line : _lines) out << line << '\n';
    }

private:
    std::vector<std::string> _lines;
};

void BM_RealStadiumMatch(benchmark::State& state)
{
    SeededMatchRunner runner;
    for (auto _ : state) {
        const int before = runner.Matches();
        runner.Play([&] { return runner.Matches() > before; }, {}, true, 0);
    }
    state.counters["times_real_time_wall"] = runner.GameSeconds() / runner.WallSeconds();
    state.counters["times_real_time_cpu"] = runner.GameSeconds() / runner.CpuSeconds();
    state.counters["match_ms"] = runner.WallSeconds() * 1000.0 / std::max(runner.Matches(), 1);
    state.counters["game_seconds"] = runner.GameSeconds() / std::max(runner.Matches(), 1);
}
BENCHMARK(BM_RealStadiumMatch)->Unit(benchmark::kMillisecond)->Iterations(5);

// The computer keeper's save rate by level (1 to 7) with the keeper body of
// before the dives were mirrored: the balance its level table keeps.
constexpr double kBalanceSaveRatePct[] = {9.0, 19.5, 31.0, 45.0, 61.5, 69.0, 78.0};

// The computer keeper at one level against the same 200 user shots.
void BM_ComputerKeeperSaveRate(benchmark::State& state)
{
    const int level = int(state.range(0));
    const std::vector<glm::vec3> shots = testing_support::SeededShots();
    double rate = 0.0;
    for (auto _ : state) {
        KickLog log;
        SeededMatchRunner runner(log.Lines(), "keeper level " + std::to_string(level));
        engine::Random::Seed(1000 + uint64_t(level));
        runner.Play([&] { return runner.Counts().userShots >= 200; }, shots, true, level);
        rate = double(runner.Counts().userShots - runner.Counts().userScored) / runner.Counts().userShots;
        state.counters["shots"] = runner.Counts().userShots;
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
    const std::vector<glm::vec3> shots = testing_support::SeededShots();
    std::mt19937 spin(77);
    std::vector<float> curls;
    for (size_t i = 0; i < shots.size(); ++i) curls.push_back(spin() % 2 == 0 ? 1.0f : -1.0f);
    double rate = 0.0;
    for (auto _ : state) {
        KickLog log;
        SeededMatchRunner runner(log.Lines(), "bent shots keeper level " + std::to_string(level));
        engine::Random::Seed(1000 + uint64_t(level));
        runner.Play([&] { return runner.Counts().userShots >= 200; }, shots, true, level, curls);
        rate = double(runner.Counts().userShots - runner.Counts().userScored) / runner.Counts().userShots;
        state.counters["shots"] = runner.Counts().userShots;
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
        KickLog log;
        SeededMatchRunner runner(log.Lines(), right ? "user keeper right swipe" : "user keeper wrong swipe");
        engine::Random::Seed(right ? 7 : 8);
        runner.Play([&] { return runner.Counts().oppoKicks >= 200; }, testing_support::SeededShots(), right, 0);
        rate = double(runner.Counts().oppoSaved) / runner.Counts().oppoKicks;
        state.counters["kicks"] = runner.Counts().oppoKicks;
    }
    state.counters["save_rate_pct"] = 100.0 * rate;
}
BENCHMARK(BM_UserKeeperSaveRate)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

// The user keeping goal against kickers of each level (1 to 7), 200 kicks:
// 1 reads the kicker's tell, 0 guesses. The reader sees the side the body
// shows with a little noise (a person's eye) and swipes to it, or to the
// middle when it shows next to nothing; the guesser swipes to one of the
// three areas at random. The tell fades as the level rises, and the
// strongest kickers feint on KickerTell::FEINT_SHARE of their kicks.
void BM_UserKeeperReadingTheTell(benchmark::State& state)
{
    const int level = int(state.range(0));
    const bool reads = state.range(1) == 1;
    constexpr float kEyeNoise = 0.12f; // of a whole tell
    constexpr float kMiddleBelow = 0.12f;
    double rate = 0.0;
    for (auto _ : state) {
        KickLog log;
        SeededMatchRunner runner(log.Lines(), std::string(reads ? "reading" : "guessing") + " keeper, kicker level "
                                                  + std::to_string(level));
        runner.SetOpponentLevel(level);
        std::mt19937 eye(500 + uint32_t(level));
        std::normal_distribution<float> noise(0.0f, kEyeNoise);
        std::uniform_int_distribution<int> guess(0, 2);
        runner.SetCatcher([&](App::MatchStateLoader& loader) -> engine::Collider* {
            auto* goal = App::Stadium::GoalPostLoader::Ins();
            App::Stadium::KickerControl* kicker = loader.Kicker();
            if (!goal || !kicker) return nullptr;
            // The keeper's left is +x, the side a positive tell shows.
            engine::Collider* areas[] = {goal->CatchAreaLeft, goal->CatchAreaMid, goal->CatchAreaRight};
            if (!reads) return areas[guess(eye)];
            const float seen = kicker->ShownTell() + noise(eye);
            return seen > kMiddleBelow ? areas[0] : (seen < -kMiddleBelow ? areas[2] : areas[1]);
        });
        engine::Random::Seed(900 + uint64_t(level));
        runner.Play([&] { return runner.Counts().oppoKicks >= 200; }, testing_support::SeededShots(), true, 0);
        rate = double(runner.Counts().oppoSaved) / runner.Counts().oppoKicks;
        state.counters["kicks"] = runner.Counts().oppoKicks;
    }
    state.SetLabel(reads ? "reads the tell" : "guesses");
    state.counters["save_rate_pct"] = 100.0 * rate;
}
BENCHMARK(BM_UserKeeperReadingTheTell)->ArgsProduct({{1, 2, 3, 4, 5, 6, 7}, {1, 0}})->Unit(benchmark::kMillisecond)->Iterations(1);

// The user's keeper after a right swipe in time: the real stadium's level-7
// keeper follows the real ball from the kick, fired by the real kicker at
// points of one cell on the aim area's plane. 1,000 kicks a cell.
void BM_UserKeeperSaveRateBySideAndHeight(benchmark::State& state)
{
    const size_t index = size_t(state.range(0));
    testing_support::CellKicks result;
    for (auto _ : state) {
        KickLog log;
        result = testing_support::KickAtUserKeeper(index, 1000, log.Lines());
        if (result.failed) {
            state.SkipWithError("the stadium made no ball, keeper or kicker");
            return;
        }
    }
    state.SetLabel(testing_support::KeeperCells()[index].name);
    state.counters["kicks"] = result.kicks;
    state.counters["save_rate_pct"] = 100.0 * result.saved / std::max(result.kicks, 1);
}
BENCHMARK(BM_UserKeeperSaveRateBySideAndHeight)
    ->DenseRange(0, int(testing_support::KeeperCells().size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
