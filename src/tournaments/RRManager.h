// Runs a round-robin league: loads the league list, deals the fixture plan to
// the chosen league's shuffled teams and after every user match completes the
// round and re-orders the table. Created anew as the only child of the mode
// manager each time the tournament list opens in league mode.
#pragma once

#include "engine/tasks/Task.h"
#include "tournaments/RRLeague.h"
#include "tournaments/TournamentManager.h"

#include <memory>
#include <vector>

namespace App::Single {

class RRManager : public TournamentManager<RRManager, RRLeague> {
public:
    // The round that was the first unfinished one at the last update.
    [[nodiscard]] RRRound* CurRound() const noexcept { return _curRound; }

    bool FlagAdvance = false; // the current round has just been completed

    [[nodiscard]] engine::Task IEInitLeague();
    void SetTeam(const Team& team);
    [[nodiscard]] engine::Task IEUpdate();
    [[nodiscard]] RRRound* GetRoundById(int id) const;

protected:
    // The shipped leagues only; user-made leagues are not listed.
    [[nodiscard]] LeagueList LoadLeagues() override;
    void DeleteSavedCopy(RRLeague& league) override { league.DeleteSaveData(); }

private:
    RRRound* _curRound = nullptr;
    bool _flagSim = true; // the debug bulk simulation runs at most once per manager
};

} // namespace App::Single
