// Tournament costs: the bulk simulation of a fresh league, and the save and
// load of the largest saved tournaments (a league after 37 rounds, a 32-team
// cup in its final).
#include "engine/core/Random.h"
#include "persistence/ExtendedPrefs.h"
#include "shell/TournamentAutoPlay.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "tournaments/GKLeague.h"
#include "tournaments/GKManager.h"
#include "tournaments/MatchSimulation.h"
#include "tournaments/ModeManager.h"
#include "tournaments/RRLeague.h"
#include "tournaments/TeamShuffle.h"
#include "tournaments/TournamentData.h"

#include <benchmark/benchmark.h>

namespace {

using namespace App;
using namespace App::Single;

// Prepares a tournament once per benchmark, then repeats just the simulation, the save or the load
// in the timed loop. The two league benchmarks start from the same builder, which fills in the
// teams, marks one as the user's and then makes the fixtures. The save and load benchmarks
// construct a Stage first, because their keys depend on what it sets up, and it must outlive the
// loop.
RRLeague FreshLeague()
{
    RRLeague league = TournamentData::LoadRRLeagues().front();
    TeamList teams = MatchSimulation::GetTeamsFromData("Data/nation_teams");
    // Teams join in the order of TeamIds; an id without a match in the data adds nothing.
    for (const std::string& id : league.TeamIds)
        for (const TeamPtr& t : teams)
            if (t->Id == id)
                league.Teams.push_back(t);
    // Marked before the shuffle, so the flag moves with the team and the user can land in any
    // place. The list must not be empty here.
    league.Teams.front()->IsUser = true;
    ShuffleTeams(league.Teams);
    league.BuildFixtures(TournamentData::LoadRRRounds(), ModeManager::RR_MAX_ROUND_COUNT);
    return league;
}

void BM_SimulateFreshLeague(benchmark::State& state)
{
    testing_support::LogCapture quiet;
    engine::Random::Seed(1);
    const RRLeague fresh = FreshLeague();
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        // Going through text gives each iteration its own unplayed league; copying the TeamPtr
        // list would share the team objects between runs.
        RRLeague league = *RRLeague::Parse(fresh.Serialize(), error);
        league.RelinkMatchTeams();
        state.ResumeTiming();
        MatchSimulation::SimulateRRLeague(league, {});
        benchmark::DoNotOptimize(league.Teams.front()->F);
    }
}
BENCHMARK(BM_SimulateFreshLeague)->Unit(benchmark::kMicrosecond);

// The store and the mode manager the save keys come from.
struct Stage {
    // Declared before the game, so it is built first and destroyed last, and spans the game's
    // start and shutdown.
    testing_support::LogCapture quiet;
    testing_support::HeadlessGame game{1};
    Stage()
    {
        TournamentAutoPlay play(game.GetEngine());
        play.Setup();
    }
};

void BM_SaveAndLoadLeagueAfter37Rounds(benchmark::State& state)
{
    Stage stage;
    ModeManager::Ins()->CurLeagueMode = ModeManager::LeagueMode::RR;
    RRLeague league = FreshLeague();
    MatchSimulation::SimulateRRLeague(league, {});
    const bool save = state.range(0) != 0;
    const bool load = state.range(1) != 0;
    // The load-only run, Args({0, 1}), never saves inside the loop, so the store needs this entry
    // beforehand.
    league.Save();
    for (auto _ : state) {
        if (save)
            league.Save();
        if (load) {
            RRLeague loaded;
            loaded.Id = league.Id;
            benchmark::DoNotOptimize(loaded.Load());
            loaded.RelinkMatchTeams();
        }
    }
    state.counters["bytes"] = static_cast<double>(league.Serialize().size());
}
// (save, load): each alone, then both.
BENCHMARK(BM_SaveAndLoadLeagueAfter37Rounds)->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMicrosecond);

void BM_SaveAndLoadCupInItsFinal(benchmark::State& state)
{
    Stage stage;
    Legacy::ExtendedPrefs::SetInt("local_debug_is_user_always_win", 1);
    TournamentAutoPlay play(stage.game.GetEngine());
    TournamentAutoPlay::CupOutcome outcome;
    std::string error;
    // Stop when the final is drawn and waits for the user's match.
    play.PlayCup("gk_globe", "", outcome, error, [&](bool advancing) {
        // False ends the play: at the final that happens once advancing is false, while in earlier
        // stages the result is true either way.
        return advancing || GKManager::Ins()->CurStage() != GKStage::Final;
    });
    Legacy::ExtendedPrefs::SetInt("local_debug_is_user_always_win", 0);
    GKLeague& cup = *outcome.Cup;
    const bool save = state.range(0) != 0;
    const bool load = state.range(1) != 0;
    cup.Save();
    for (auto _ : state) {
        if (save)
            cup.Save();
        if (load) {
            GKLeague loaded;
            loaded.Id = cup.Id;
            benchmark::DoNotOptimize(loaded.Load());
            loaded.RelinkMatchTeams();
        }
    }
    state.counters["bytes"] = static_cast<double>(cup.Serialize().size());
    // Round ids count from 1 here: with 5 rounds, the counter is 1 when CurRoundId is 5, which
    // shows that the measured cup did reach its last round.
    state.counters["final"] = cup.CurRoundId == static_cast<int>(cup.Rounds.size()) ? 1 : 0;
}
BENCHMARK(BM_SaveAndLoadCupInItsFinal)->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
