// What cups and leagues have in common: identity, the unlock rule and the
// saved progress under the keys of the current league mode. Owned by the
// tournament manager that loaded it (GKManager or RRManager).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace App::Single {

class League {
public:
    League() = default;
    League(const League&) = default;
    League& operator=(const League&) = default;
    virtual ~League() = default;

    std::string Id;
    std::string Name;
    std::string Host;              // one or two team ids separated by ","
    std::string RequiredLeagueId;  // empty: always open
    bool IsCustom = false;
    bool IsPlayed = false;
    bool FlagFirstUpdate = false;  // not stored

    [[nodiscard]] bool IsUnlocked() const;
    // The stored progress fraction, 0 when there is none.
    [[nodiscard]] float GetProgress() const;
    // Only the progress key counts: a stale data key alone is no saved game.
    [[nodiscard]] bool HasSavedData() const;

    [[nodiscard]] std::string SavedDataKey() const;
    [[nodiscard]] std::string SavedProgressKey() const;
    // Where an unreadable save is kept instead of being thrown away.
    [[nodiscard]] std::string BrokenSaveKey() const;

    // done / total rounded to two decimals, half to even; 0 for no rounds.
    [[nodiscard]] static float ProgressFraction(int done, int total);

    // Whether a "/"-joined list of ids holds `id` as one whole entry.
    [[nodiscard]] static bool ListHasId(const std::string& idList, const std::string& id);
};

// The base members ("Id", "Name", "Host", "RequiredLeagueId", "IsCustom", "IsPlayed").
void WriteLeagueMembers(nlohmann::json& j, const League& league);
void ReadLeagueMembers(const nlohmann::json& j, League& league);

} // namespace App::Single
