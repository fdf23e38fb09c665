// Runs a cup: loads the cup list, builds the chosen cup's groups, and after
// every user match simulates the rest, qualifies, draws the next round and
// saves. Created anew as the only child of the mode manager each time the
// tournament list opens in cup mode, so every instance starts fresh.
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
    using Stage = GKStage;

    [[nodiscard]] const std::vector<std::shared_ptr<GKLeague>>& Leagues() const noexcept { return _leagues; }
    [[nodiscard]] const std::shared_ptr<GKLeague>& CurLeague() const noexcept { return _curLeague; }
    [[nodiscard]] const std::shared_ptr<MatchList>& CurMatches() const noexcept { return _curMatches; }
    [[nodiscard]] Stage CurStage() const noexcept { return _curStage; }

    bool FlagAdvance = false;         // the user is through; the next stage may start
    bool FlagFailedToAdvance = false; // the user is out

    void SetLeague(std::shared_ptr<GKLeague> league);
    [[nodiscard]] engine::Task IEInitLeague();
    void SetTeam(const GKGroup& group, const Team& team);
    [[nodiscard]] engine::Task IEUpdate();
    void AdvanceNextStage();
    [[nodiscard]] std::shared_ptr<GKLeague> GetLeagueByID(const std::string& id) const;

    // Play-off places of the format: 2 without a round of 16, 4 with one.
    [[nodiscard]] int PlayoffPlaceCount() const noexcept { return _isRO16Available ? 4 : 2; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSaveGame();
    void OnDeleteSavedGame();
    [[nodiscard]] engine::Task IEQualify();
    [[nodiscard]] MatchPtr GetUserMatch() const;
    void SetCurMatch(const MatchPtr& match);
    [[nodiscard]] MatchPtr CurMatch() const;
    void ApplyFormat(int teamCount);
    void LoadCustomLeagues();
    void ShowQualificationDialog(bool qualified);

    std::vector<std::shared_ptr<GKLeague>> _leagues;
    std::shared_ptr<GKLeague> _curLeague;
    std::shared_ptr<MatchList> _curMatches = std::make_shared<MatchList>();
    Stage _curStage = Stage::Group;
    bool _isRO16Available = false;
    bool _isQuarterFinalsAvailable = true;
    int _curStageIndex = 0;
    bool _flagInitLeagueBySavedData = false;
    MatchPtr _curMatch; // the user's match when no application manager holds it
};

} // namespace App::Single
