// The persisted settings and user fields that the tournament code reads and
// writes (coins, won tournaments, counters, the last tournament, the debug
// switches of results), in one place.
#pragma once

#include <cstdint>
#include <string>

namespace App::Single {

class TournamentPrefs {
public:
    TournamentPrefs() = delete;

    [[nodiscard]] static std::string LastLeagueId();
    static void SetLastLeagueId(const std::string& id);
    [[nodiscard]] static std::string CustomLeagueIdsSGK();

    [[nodiscard]] static std::string AchievedLeagueIds();
    static void SetAchievedLeagueIds(const std::string& ids);
    [[nodiscard]] static int32_t Coin();
    static void SetCoin(int32_t coin);
    [[nodiscard]] static int32_t MaxCoin();
    static void SetMaxCoin(int32_t coin);

    enum class Counter { Shoot, Goal, Miss, Save, Match };
    [[nodiscard]] static int32_t GetCounter(Counter counter);
    static void SetCounter(Counter counter, int32_t value);

    [[nodiscard]] static bool IsAllLeaguesUnlocked();
    [[nodiscard]] static bool IsLeagueSimulated();
    [[nodiscard]] static bool IsUserAlwaysWin();
    [[nodiscard]] static bool IsUserAlwaysDraw();
    [[nodiscard]] static bool IsUserAlwaysLose();
    [[nodiscard]] static bool IsUsingOtherResult();
    [[nodiscard]] static std::string UsingOtherResultDetail();
};

} // namespace App::Single
