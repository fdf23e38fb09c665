// A kill can stop the game between any two store writes. For each way the
// game writes or removes a tournament's save, every prefix of its writes
// must leave a store where saved progress means a save that can be played
// on (data without progress is fine: it reads as no save).
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/ExtendedPrefs.h"
#include "robustness/RecordingStore.h"
#include "shell/TournamentAutoPlay.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "tournaments/GKLeague.h"
#include "tournaments/ModeManager.h"
#include "tournaments/RRLeague.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using App::Legacy::ExtendedPrefs;
using App::Single::GKLeague;
using App::Single::ModeManager;
using App::Single::RRLeague;

using robustness::RecordingStore;

std::string Seed(const std::string& name)
{
    std::ifstream in(std::string(VANTARO_SOURCE_DIR) + "/fuzz/corpus/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SaveOrderTest : public ::testing::Test {
protected:
    SaveOrderTest() { _play.Setup(); }
    ~SaveOrderTest() override { engine::PlayerPrefs::Use(std::move(_previous)); }

    // Runs `act` on a store holding `before`, then checks every prefix of its changes.
    template <class League>
    void ExpectEveryPrefixConsistent(const League& league, const std::map<std::string, std::string, std::less<>>& before,
                                     const std::function<void()>& act)
    {
        auto recording = std::make_unique<RecordingStore>();
        recording->entries = before;
        RecordingStore* store = recording.get();
        engine::PlayerPrefs::Use(std::move(recording));
        act();
        const auto changes = store->changes;
        ASSERT_FALSE(changes.empty());

        for (size_t cut = 0; cut <= changes.size(); ++cut) {
            auto replay = std::make_unique<engine::MemoryPrefStore>();
            for (const auto& [key, value] : before)
                replay->SetString(key, value);
            for (size_t i = 0; i < cut; ++i) {
                if (changes[i].value)
                    replay->SetString(changes[i].key, *changes[i].value);
                else
                    replay->DeleteKey(changes[i].key);
            }
            engine::PlayerPrefs::Use(std::move(replay));
            if (!league.HasSavedData())
                continue;
            std::string error;
            const std::string data = ExtendedPrefs::GetString(league.SavedDataKey(), "");
            EXPECT_TRUE(!data.empty() && League::ParseSave(data, error))
                << "killed after " << cut << " of " << changes.size() << " writes: progress without a readable save ("
                << error << ")";
        }
    }

    // What the store holds after `league` saved itself into an empty one.
    template <class League>
    std::map<std::string, std::string, std::less<>> SavedStore(League& league)
    {
        auto store = std::make_unique<RecordingStore>();
        RecordingStore* raw = store.get();
        engine::PlayerPrefs::Use(std::move(store));
        league.Save();
        return raw->entries;
    }

    testing_support::LogCapture _log;
    testing_support::HeadlessGame _game {7};
    App::Single::TournamentAutoPlay _play {_game.GetEngine()};
    std::unique_ptr<engine::PrefStore> _previous = engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefStore>());
};

TEST_F(SaveOrderTest, ACupSaveAndItsRemovalCanBeCutAnywhere)
{
    ModeManager::Ins()->CurLeagueMode = ModeManager::LeagueMode::GK;
    std::string error;
    auto cup = GKLeague::ParseSave(Seed("saved_cup/group_round"), error);
    ASSERT_TRUE(cup) << error;

    ExpectEveryPrefixConsistent(*cup, {}, [&] { cup->Save(); });
    const auto saved = SavedStore(*cup);
    ExpectEveryPrefixConsistent(*cup, saved, [&] { cup->Save(); });
    ExpectEveryPrefixConsistent(*cup, saved, [&] { cup->DeleteSavedData(); });
}

TEST_F(SaveOrderTest, ALeagueSaveAndItsRemovalCanBeCutAnywhere)
{
    ModeManager::Ins()->CurLeagueMode = ModeManager::LeagueMode::RR;
    std::string error;
    auto league = RRLeague::ParseSave(Seed("saved_league/small"), error);
    ASSERT_TRUE(league) << error;

    ExpectEveryPrefixConsistent(*league, {}, [&] { league->Save(); });
    const auto saved = SavedStore(*league);
    ExpectEveryPrefixConsistent(*league, saved, [&] { league->Save(); });
    ExpectEveryPrefixConsistent(*league, saved, [&] { league->DeleteSaveData(); });
}

// A save found unreadable is set aside and kept. Cut anywhere, its text is
// still under the data key or the set-aside key, and progress never stays
// behind without it (the next start would set aside an empty text over it).
TEST_F(SaveOrderTest, SettingAnUnreadableSaveAsideCanBeCutAnywhere)
{
    ModeManager::Ins()->CurLeagueMode = ModeManager::LeagueMode::GK;
    std::string error;
    auto cup = GKLeague::ParseSave(Seed("saved_cup/group_round"), error);
    ASSERT_TRUE(cup) << error;
    auto before = SavedStore(*cup);
    const std::string brokenText = "{\"Id\":";
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefStore>());
    ExtendedPrefs::SetString(cup->SavedDataKey(), brokenText);
    before[ExtendedPrefs::GenKey(cup->SavedDataKey())]
        = *engine::PlayerPrefs::TryGetString(ExtendedPrefs::GenKey(cup->SavedDataKey()));

    auto recording = std::make_unique<RecordingStore>();
    recording->entries = before;
    RecordingStore* store = recording.get();
    engine::PlayerPrefs::Use(std::move(recording));
    ASSERT_TRUE(cup->SetAsideUnreadableSave());
    const auto changes = store->changes;
    for (size_t cut = 0; cut <= changes.size(); ++cut) {
        auto replay = std::make_unique<engine::MemoryPrefStore>();
        for (const auto& [key, value] : before)
            replay->SetString(key, value);
        for (size_t i = 0; i < cut; ++i) {
            if (changes[i].value)
                replay->SetString(changes[i].key, *changes[i].value);
            else
                replay->DeleteKey(changes[i].key);
        }
        engine::PlayerPrefs::Use(std::move(replay));
        const std::string data = ExtendedPrefs::GetString(cup->SavedDataKey(), "");
        const std::string kept = ExtendedPrefs::GetString(cup->BrokenSaveKey(), "");
        EXPECT_TRUE(data == brokenText || kept == brokenText) << "cut after " << cut << " writes";
        if (cup->HasSavedData()) {
            EXPECT_EQ(data, brokenText) << "cut after " << cut << " writes: progress without its data";
        }
    }
}

// The disk fills: the save's data is refused, small writes still go
// through. No progress may then stand without the data it counts.
TEST_F(SaveOrderTest, ARefusedSaveLeavesTheLastSaveAndNoStrayProgress)
{
    ModeManager::Ins()->CurLeagueMode = ModeManager::LeagueMode::RR;
    std::string error;
    auto league = RRLeague::ParseSave(Seed("saved_league/small"), error);
    ASSERT_TRUE(league) << error;
    const auto saved = SavedStore(*league);

    for (const bool hadSave : {false, true}) {
        SCOPED_TRACE(hadSave ? "over an earlier save" : "the first save");
        auto full = std::make_unique<RecordingStore>();
        if (hadSave)
            full->entries = saved;
        full->refuseLongerThan = 100;
        RecordingStore* store = full.get();
        engine::PlayerPrefs::Use(std::move(full));
        _log.Clear();
        league->Rounds.front().IsDone = true; // progress to be saved
        league->Save();
        EXPECT_TRUE(_log.Contains(engine::LogPriority::Error, "cannot save the tournament"));
        EXPECT_EQ(store->entries, hadSave ? saved : decltype(saved) {});
        EXPECT_EQ(league->HasSavedData(), hadSave);
    }
}

} // namespace
