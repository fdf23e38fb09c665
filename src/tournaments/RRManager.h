// Runs a league. Minimal form with the operations the screen flow calls,
// until the tournament managers land.
#pragma once

#include "engine/tasks/Task.h"
#include "shell/Singleton.h"
#include "tournaments/RRLeague.h"
#include "tournaments/RRRound.h"

#include <memory>
#include <vector>

namespace App::Single {

class RRManager : public Legacy::Singleton<RRManager> {
public:
    [[nodiscard]] const std::vector<std::shared_ptr<RRLeague>>& Leagues() const noexcept { return _leagues; }
    [[nodiscard]] const std::shared_ptr<RRLeague>& CurLeague() const noexcept { return _curLeague; }
    [[nodiscard]] RRRound* CurRound() const noexcept { return nullptr; }
    [[nodiscard]] RRRound* GetRoundById(int) const { return nullptr; }
    bool FlagAdvance = false;
    [[nodiscard]] engine::Task IEInitLeague() { co_return; }
    void SetTeam(const Team&) {}
    [[nodiscard]] engine::Task IEUpdate() { co_return; }

private:
    std::vector<std::shared_ptr<RRLeague>> _leagues;
    std::shared_ptr<RRLeague> _curLeague;
};

} // namespace App::Single
