// The owner of the single-player tournament mode: cups or leagues, the
// tournament manager it creates as its only child, the keys under which
// tournaments are saved, coins, cups, shot counters and the rewards of a
// finished tournament. One instance lives for the whole run.
#pragma once

#include "base/GoalPostArea.h"
#include "base/MatchTurn.h"
#include "base/Singleton.h"
#include "engine/scene/Prefabs.h"
#include "engine/tasks/Task.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace App::Single {

class GKLeague;
class RRLeague;

class ModeManager : public Legacy::Singleton<ModeManager> {
public:
    enum class LeagueMode : int32_t { GK = 0, RR = 1 };

    static constexpr const char* GK_LEAGUE_DATA_PATH = "Data/gk_leagues";
    static constexpr const char* GK_ROUNDS_DATA_PATH = "Data/gk_rounds_";
    static constexpr int32_t GK_CHAMPION_COIN = 100;
    static constexpr const char* RR_LEAGUE_DATA_PATH = "Data/rr_leagues";
    static constexpr const char* RR_ROUNDS_DATA_PATH = "Data/rr_rounds";
    static constexpr int32_t RR_MAX_ROUND_COUNT = 38;
    static constexpr int32_t RR_CHAMPION_COIN = 1000;
    static constexpr int32_t RR_SECOND_POS_COIN = 500;
    static constexpr int32_t RR_THIRD_POS_COIN = 300;
    static constexpr int32_t RR_TOP_10_COIN = 100;
    static constexpr int32_t RR_TOP_17_COIN = 50;

    LeagueMode CurLeagueMode = LeagueMode::GK;

    [[nodiscard]] int32_t LastCoin() const noexcept { return _lastCoin; }
    [[nodiscard]] int32_t LastGoalCount() const noexcept { return _lastGoalCount; }
    [[nodiscard]] int32_t LastMissCount() const noexcept { return _lastMissCount; }
    [[nodiscard]] int32_t LastSaveCount() const noexcept { return _lastSaveCount; }

    // Key prefixes of the current mode; empty without a mode manager. The
    // tournament id follows.
    [[nodiscard]] static std::string GetSavedLeagueDataPrefix();
    [[nodiscard]] static std::string GetSavedLeagueProgressPrefix();
    [[nodiscard]] static std::string GetSavedCustomLeagueDataPrefix();
    // Where a saved tournament that cannot be read is kept aside.
    [[nodiscard]] static std::string GetUnreadableSavedLeaguePrefix();

    // A fresh tournament manager as the only child (the old one goes at the
    // end of the frame).
    void CreateGKManager();
    void CreateRRManager();

    // Enters the chosen tournament: its schedule when it has saved progress,
    // else the team list. Exactly one of the two is given.
    [[nodiscard]] engine::Task IESelectLeague(std::shared_ptr<GKLeague> gkLeague, std::shared_ptr<RRLeague> rrLeague);
    // Leaves the current tournament for good (its save is deleted).
    void QuitLeague();

    [[nodiscard]] static int32_t Coin();
    static void SetCoin(int32_t coin);
    void IncreaseCoin(int32_t amount);
    // Cups won over all tournaments.
    [[nodiscard]] int32_t GetCup() const;
    [[nodiscard]] static int32_t GetCupCount(const std::string& leagueId);

    [[nodiscard]] static int32_t ShootCount();
    [[nodiscard]] static int32_t GoalCount();
    [[nodiscard]] static int32_t MissCount();
    [[nodiscard]] static int32_t SaveCount();

    // Counts one finished kick by who was kicking (`matchState`: the match's
    // state, none without a match). OnFinishShoot passes the live state.
    void CountShot(bool isFake, bool isGoal, std::optional<MatchTurn::State> matchState);

    // The template objects of the two tournament managers (set by the scene).
    void SetManagerPrefabs(engine::PrefabFactory gkManagerPrefab, engine::PrefabFactory rrManagerPrefab);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnStartMatch();
    void OnEndMatch();
    void OnFinishShoot(bool isFake, bool isGoal, Stadium::GoalPostArea area);
    void OnCompleteGKLeague();
    void OnCompleteRRLeague(int32_t pos);
    void IncreaseCup(int32_t amount);
    void CreateManager(const engine::PrefabFactory& prefab);

    engine::PrefabFactory _gkManagerPrefab;
    engine::PrefabFactory _rrManagerPrefab;
    int32_t _lastCoin = 0;
    int32_t _lastGoalCount = 0;
    int32_t _lastMissCount = 0;
    int32_t _lastSaveCount = 0;
};

} // namespace App::Single
