/*
 * Reads a data folder's store through the game's own preference and save-parsing code and
 * condenses it into a snapshot that Problems judges as text. Read opens the global PlayerPrefs
 * store, gathers coins and cups, passes each shipped cup and league to ReadSave, and closes the
 * store again. No other use of PlayerPrefs may overlap with a call to Read.
 */
#include "robustness/StoreSnapshot.h"

#include "base/AppConstants.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "persistence/ExtendedPrefs.h"
#include "tournaments/GKLeague.h"
#include "tournaments/RRLeague.h"
#include "tournaments/TournamentData.h"
#include "tournaments/TournamentPrefs.h"

#include <set>
#include <sstream>

namespace robustness {

namespace {

using App::Legacy::ExtendedPrefs;

// The store keys of the two league modes (ModeManager's prefixes).
struct ModeKeys {
    const char* data;
    const char* progress;
    const char* unreadable;
};
constexpr ModeKeys GK_KEYS {"local_sgk_saved_league_", "local_sgk_saved_league_progress_",
                            "local_sgk_unreadable_saved_league_"};
constexpr ModeKeys RR_KEYS {"local_srr_saved_league_", "local_srr_saved_league_progress_",
                            "local_srr_unreadable_saved_league_"};

template <class League>
void ReadSave(const std::string& id, const ModeKeys& keys, StoreSnapshot& snapshot)
{
    SavedTournament save;
    save.Key = keys.data + id;
    const std::string data = ExtendedPrefs::GetString(save.Key, "");
    save.HasData = !data.empty();
    save.HasProgress = !ExtendedPrefs::GetString(keys.progress + id, "").empty();
    // Empty data is not parsed, so Readable stays false for a save that has only progress.
    if (save.HasData)
        save.Readable = League::ParseSave(data, save.Error).has_value();
    if (save.HasData || save.HasProgress)
        snapshot.Saves.push_back(save);
    // Checked apart from the data key, so a set-aside text is listed even when no save is left
    // under this id.
    if (!ExtendedPrefs::GetString(keys.unreadable + id, "").empty())
        snapshot.SetAsideSaves.push_back(keys.unreadable + id);
}

} // namespace

StoreSnapshot StoreSnapshot::Read(const std::filesystem::path& dataDir)
{
    StoreSnapshot snapshot;
    engine::Resources::SetRoot(std::filesystem::path(VANTARO_SOURCE_DIR) / "assets");
    snapshot.Opened = engine::PlayerPrefs::Open(dataDir, engine::SqlitePrefStore::Sync::Normal);
    // With a store of another type the cast gives null and MovedAside stays false.
    if (auto* disk = dynamic_cast<engine::SqlitePrefStore*>(&engine::PlayerPrefs::Store()))
        snapshot.MovedAside = !disk->MovedAsideFile().empty();

    snapshot.Coins = App::Single::TournamentPrefs::Coin();
    snapshot.MaxCoins = App::Single::TournamentPrefs::MaxCoin();
    std::set<std::string> counted;
    std::istringstream achieved(App::Single::TournamentPrefs::AchievedLeagueIds());
    // Ids are separated by '/' and a repeated one counts once: "a/b/a" adds the cups of a and of b
    // one time each.
    for (std::string id; std::getline(achieved, id, '/');)
        if (counted.insert(id).second)
            snapshot.Cups += ExtendedPrefs::GetInt(id + App::AppConstants::LEAGUE_CUP_COUNT_SUFFIX, 0);

    for (const auto& cup : App::Single::TournamentData::LoadGKLeagues())
        ReadSave<App::Single::GKLeague>(cup.Id, GK_KEYS, snapshot);
    for (const auto& league : App::Single::TournamentData::LoadRRLeagues())
        ReadSave<App::Single::RRLeague>(league.Id, RR_KEYS, snapshot);

    engine::PlayerPrefs::Close();
    return snapshot;
}

std::string StoreSnapshot::Problems() const
{
    std::string problems;
    if (!Opened)
        problems += "the store did not open; ";
    if (MovedAside)
        problems += "the store was found damaged and set aside; ";
    // Unreadable data without progress is no problem here, because the game takes it for no save.
    for (const auto& save : Saves)
        if (save.HasProgress && !save.Readable)
            problems += save.Key + (save.HasData ? " cannot be read: " + save.Error : " has progress but no data") + "; ";
    for (const auto& key : SetAsideSaves)
        problems += "the game set aside an unreadable save under " + key + "; ";
    return problems;
}

} // namespace robustness
