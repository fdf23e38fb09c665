// What cups and leagues have in common: identity, the unlock rule and the
// saved progress under the keys of the current league mode. Owned by the
// tournament manager that loaded it (GKManager or RRManager).
#pragma once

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

    // When the saved copy cannot be read: keeps its text under BrokenSaveKey,
    // removes the data and progress keys and logs it, so the tournament
    // starts afresh. True when something was set aside.
    bool SetAsideUnreadableSave();

    // done / total rounded to two decimals, half to even; 0 for no rounds.
    [[nodiscard]] static float ProgressFraction(int done, int total);

    // Whether the text of a saved copy of this kind of tournament can be played on.
    [[nodiscard]] virtual bool IsReadableSave(const std::string& text, std::string& error) const = 0;

    // Whether a "/"-joined list of ids holds `id` as one whole entry.
    [[nodiscard]] static bool ListHasId(const std::string& idList, const std::string& id);

    // Takes over the stored copy. False when nothing readable is stored (the
    // unreadable text is kept under BrokenSaveKey and removed from the data
    // and progress keys).
    bool Load();

    [[nodiscard]] virtual std::string Serialize() const = 0;
    [[nodiscard]] virtual int FinishedRoundCount() const = 0;
    [[nodiscard]] virtual int RoundCount() const = 0;

protected:
    // Takes over a saved copy that can be played on; false (with `error`) otherwise.
    [[nodiscard]] virtual bool AdoptSave(const std::string& text, std::string& error) = 0;
    // The stored members every tournament shares (not Host: the shipped list keeps it).
    void AdoptSharedMembers(const League& saved);
    // Writes the stored copy under the data key and its progress under the
    // progress key.
    void WriteSave() const;
    // Removes the data and progress keys.
    void DeleteSavedKeys() const;
    void SetAside(const std::string& text, const std::string& error);
};

} // namespace App::Single
