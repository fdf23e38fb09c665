// What a data folder holds after a run of the game, read the way the game
// reads it: the store opens (and was not found damaged), the player's coins
// and cups, and for every shipped cup and league whether a save is there and
// whether it can be played on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace robustness {

struct SavedTournament {
    std::string Key;        // the save's data key
    bool HasProgress = false;
    bool HasData = false;
    bool Readable = false;  // the data parses into a tournament that can be played on
    std::string Error;
};

struct StoreSnapshot {
    bool Opened = false;        // the disk store opened
    bool MovedAside = false;    // ... only after setting a damaged file aside
    int32_t Coins = 0;
    int32_t MaxCoins = 0;
    int32_t Cups = 0;
    std::vector<SavedTournament> Saves;      // those with a data or progress key
    std::vector<std::string> SetAsideSaves;  // saves the game found unreadable

    // Opens the store in `dataDir`, reads it and closes it again.
    [[nodiscard]] static StoreSnapshot Read(const std::filesystem::path& dataDir);
    // Every save with progress can be played on; empty when all is well.
    [[nodiscard]] std::string Problems() const;
};

} // namespace robustness
