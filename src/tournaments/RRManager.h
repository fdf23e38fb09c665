// Runs a round-robin league: loads the league list, deals the fixture plan to
// the chosen league's shuffled teams and after every user match completes the
// round and re-orders the table. Created anew as the only child of the mode
// manager each time the tournament list opens in league mode.
#pragma once

#include "engine/tasks/Task.h"
#include "shell/Singleton.h"
#include "tournaments/RRLeague.h"

#include <memory>
#include <vector>

namespace App::Single {

class RRManager : public Legacy::Singleton<RRManager> {
public:
    [[nodiscard]] const std::vector<std::shared_ptr<RRLeague>>& Leagues() const noexcept { return _leagues; }
    [[nodiscard]] const std::shared_ptr<RRLeague>& CurLeague() const noexcept { return _curLeague; }
    // The round that was the first unfinished one at the last update.
    [[nodiscard]] RRRound* CurRound() const noexcept { return _curRound; }

    bool FlagAdvance = false; // the current round has just been completed

    void SetLeague(std::shared_ptr<RRLeague> league);
    [[nodiscard]] engine::Task IEInitLeague();
    void SetTeam(const Team& team);
    [[nodiscard]] engine::Task IEUpdate();
    [[nodiscard]] RRRound* GetRoundById(int id) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSaveGame();
    void OnDeleteSavedGame();

    std::vector<std::shared_ptr<RRLeague>> _leagues;
    std::shared_ptr<RRLeague> _curLeague;
    RRRound* _curRound = nullptr;
    bool _flagSim = true; // the debug bulk simulation runs at most once per manager
};

} // namespace App::Single
