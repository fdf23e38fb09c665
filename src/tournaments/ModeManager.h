// The owner of the single-player tournament mode (cups or leagues) and the
// tournament manager it creates as its only child. Minimal form with the
// operations the screen flow and the overlay call, until the tournament
// managers land.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/tasks/Task.h"
#include "shell/Singleton.h"

#include <cstdint>
#include <memory>

namespace App::Single {

class GKLeague;
class RRLeague;

class ModeManager : public Legacy::Singleton<ModeManager> {
public:
    enum class LeagueMode : int32_t { GK = 0, RR = 1 };
    LeagueMode CurLeagueMode = LeagueMode::GK;

    void CreateGKManager() { CreateManager(_gkManagerPrefab); }
    void CreateRRManager() { CreateManager(_rrManagerPrefab); }
    [[nodiscard]] engine::Task IESelectLeague(std::shared_ptr<GKLeague>, std::shared_ptr<RRLeague>) { co_return; }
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
    void SetManagerPrefabs(engine::PrefabFactory gk, engine::PrefabFactory rr)
    {
        _gkManagerPrefab = std::move(gk);
        _rrManagerPrefab = std::move(rr);
    }

private:
    void CreateManager(const engine::PrefabFactory& prefab)
    {
        for (engine::GameObject* child : GetGameObject()->Children())
            engine::Destroy(child);
        if (prefab)
            engine::Instantiate(prefab, GetGameObject());
    }
    engine::PrefabFactory _gkManagerPrefab;
    engine::PrefabFactory _rrManagerPrefab;
    int32_t _lastCoin = 0;
    int32_t _lastGoalCount = 0;
    int32_t _lastMissCount = 0;
    int32_t _lastSaveCount = 0;
    int32_t _cup = 0;
    static inline int32_t _coin = 0;
};

} // namespace App::Single
