// Runs a cup. Minimal form with the operations the screen flow calls, until
// the tournament managers land.
#pragma once

#include "engine/tasks/Task.h"
#include "shell/Singleton.h"
#include "tournaments/GKLeague.h"
#include "tournaments/GKStage.h"
#include "tournaments/Match.h"

#include <memory>
#include <string>
#include <vector>

namespace App::Single {

class GKManager : public Legacy::Singleton<GKManager> {
public:
    [[nodiscard]] const std::vector<std::shared_ptr<GKLeague>>& Leagues() const noexcept { return _leagues; }
    [[nodiscard]] const std::shared_ptr<GKLeague>& CurLeague() const noexcept { return _curLeague; }
    [[nodiscard]] const std::shared_ptr<MatchList>& CurMatches() const noexcept { return _curMatches; }
    [[nodiscard]] GKStage CurStage() const noexcept { return GKStage::Group; }
    bool FlagAdvance = false;
    bool FlagFailedToAdvance = false;
    [[nodiscard]] engine::Task IEInitLeague() { co_return; }
    void SetTeam(const GKGroup&, const Team&) {}
    [[nodiscard]] engine::Task IEUpdate() { co_return; }
    void AdvanceNextStage() {}
    [[nodiscard]] std::shared_ptr<GKLeague> GetLeagueByID(const std::string&) const { return nullptr; }

private:
    std::vector<std::shared_ptr<GKLeague>> _leagues;
    std::shared_ptr<GKLeague> _curLeague;
    std::shared_ptr<MatchList> _curMatches = std::make_shared<MatchList>();
};

} // namespace App::Single
