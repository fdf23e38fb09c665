// A kill can stop the game between any two groups of store writes (a batch
// goes in whole). A cup or league is won on a store that notes its writes;
// then, for every group boundary of that run, the game starts again on what
// a kill there would have left and plays on as the player would: the
// tournament's save is resumed, or, when there is none and it was never won,
// it is played again. Every time, the player ends with the reward paid once:
// the coins and cups of the run that was never stopped.
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/ExtendedPrefs.h"
#include "robustness/RecordingStore.h"
#include "shell/TournamentAutoPlay.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "tournaments/ModeManager.h"
#include "tournaments/TournamentPrefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using App::Legacy::ExtendedPrefs;
using App::Single::ModeManager;
using App::Single::TournamentAutoPlay;
using App::Single::TournamentPrefs;
using robustness::RecordingStore;

struct Wallet {
    int32_t coins = 0;
    int32_t maxCoins = 0;
    int32_t cups = 0;
    bool operator==(const Wallet&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Wallet& w)
{
    return out << w.coins << " coins (highest " << w.maxCoins << "), " << w.cups << " cups";
}

struct Case {
    const char* name;
    bool cup;
    const char* id;
    const char* progressKey;
    std::vector<const char*> switches; // debug switches turned on for the whole run
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

const Case CASES[] = {
    {"a cup", true, "gk_harbour", "local_sgk_saved_league_progress_gk_harbour",
     {"local_debug_is_user_always_win"}},
    // The bulk simulation plays all rounds but the last at the first update.
    {"a league", false, "rr_challengers", "local_srr_saved_league_progress_rr_challengers",
     {"local_debug_is_user_always_win", "local_debug_is_league_simulated"}},
};

class RewardOnceTest : public ::testing::TestWithParam<Case> {
protected:
    ~RewardOnceTest() override { engine::PlayerPrefs::UseInMemory(); }

    // One start of the game on `store` (handed back at the end): the
    // tournament is played to its end when the player would open it; what
    // the player then holds.
    static Wallet StartAndPlay(const Case& c, std::unique_ptr<RecordingStore>& store, std::string& error)
    {
        testing_support::HeadlessGame game{7};
        engine::PlayerPrefs::Use(std::move(store));
        TournamentAutoPlay play{game.GetEngine()};
        play.Setup();
        const bool saved = !ExtendedPrefs::GetString(c.progressKey, "").empty();
        if (saved || ModeManager::Ins()->GetCup() == 0) {
            bool finished = false;
            if (c.cup) {
                TournamentAutoPlay::CupOutcome outcome;
                finished = play.PlayCup(c.id, "", outcome, error) && outcome.Finished && outcome.UserWon;
            } else {
                TournamentAutoPlay::LeagueOutcome outcome;
                finished = play.PlayLeague(c.id, "", outcome, error) && outcome.Finished && outcome.UserPosition == 1;
            }
            if (!finished && error.empty())
                error = "the user did not win";
        }
        if (!ExtendedPrefs::GetString(c.progressKey, "").empty())
            error += " a save is left behind";
        const Wallet wallet{ModeManager::Coin(), TournamentPrefs::MaxCoin(), ModeManager::Ins()->GetCup()};
        store.reset(static_cast<RecordingStore*>(
            engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefStore>()).release()));
        return wallet;
    }

    testing_support::LogCapture _log;
};

TEST_P(RewardOnceTest, KilledAtAnyWriteTheWinIsPaidOnce)
{
    const Case& c = GetParam();
    RecordingStore::Entries before;
    {
        testing_support::HeadlessGame game{7};
        auto store = std::make_unique<RecordingStore>();
        RecordingStore* raw = store.get();
        engine::PlayerPrefs::Use(std::move(store));
        for (const char* key : c.switches)
            ExtendedPrefs::SetInt(key, 1);
        before = raw->entries;
    }

    auto store = std::make_unique<RecordingStore>();
    store->entries = before;
    std::string error;
    const Wallet won = StartAndPlay(c, store, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(won.cups, 1);
    ASSERT_GT(won.coins, 0);
    const auto groups = store->Groups();
    RecordProperty("write_groups", static_cast<int>(groups.size()));

    for (size_t cut = 0; cut <= groups.size(); ++cut) {
        auto replay = std::make_unique<RecordingStore>();
        replay->entries = RecordingStore::Replay(before, groups, cut);
        std::string resumeError;
        const Wallet after = StartAndPlay(c, replay, resumeError);
        EXPECT_EQ(resumeError, "") << "killed after " << cut << " of " << groups.size() << " groups of writes";
        EXPECT_EQ(after, won) << "killed after " << cut << " of " << groups.size() << " groups of writes";
        EXPECT_FALSE(_log.Contains(engine::LogPriority::Error, "no round left")) << "killed after " << cut;
        _log.Clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Tournaments, RewardOnceTest, ::testing::ValuesIn(CASES),
                         [](const auto& test) { return std::string(test.param.cup ? "Cup" : "League"); });

} // namespace
