// The tournament mode's counters as the overlay and dialogs read them: the
// coin balance and cup count, the last match's numbers, leaving a tournament
// and granting coins. The tournament rules behind them live with the
// tournament managers.
#pragma once

#include "shell/Singleton.h"

#include <cstdint>

namespace App::Single {

class ModeManager : public Legacy::Singleton<ModeManager> {
public:
    [[nodiscard]] int32_t LastCoin() const noexcept { return _lastCoin; }
    [[nodiscard]] int32_t LastGoalCount() const noexcept { return _lastGoalCount; }
    [[nodiscard]] int32_t LastMissCount() const noexcept { return _lastMissCount; }
    [[nodiscard]] int32_t LastSaveCount() const noexcept { return _lastSaveCount; }
    // Abandons the running tournament: back to the tournament list.
    void QuitLeague();
    [[nodiscard]] static int32_t Coin() { return _coin; }
    static void SetCoin(int32_t coin) { _coin = coin; }
    // Raises UpdateCoin.
    void IncreaseCoin(int32_t amount);
    [[nodiscard]] int32_t GetCup() const { return _cup; }

private:
    int32_t _lastCoin = 0;
    int32_t _lastGoalCount = 0;
    int32_t _lastMissCount = 0;
    int32_t _lastSaveCount = 0;
    int32_t _cup = 0;
    static inline int32_t _coin = 0;
};

} // namespace App::Single
