// Runs a cup: loads the cup list, builds the chosen cup's groups, and after
// every user match simulates the rest, qualifies, draws the next round and
// saves. Created anew as the only child of the mode manager each time the
// tournament list opens in cup mode, so every instance starts fresh.
#pragma once

#include "engine/tasks/Task.h"
#include "tournaments/GKLeague.h"
#include "tournaments/GKStage.h"
#include "tournaments/Match.h"
#include "tournaments/TournamentManager.h"

#include <memory>
#include <string>
#include <vector>

class Language;

namespace App::Single {

class GKManager : public TournamentManager<GKManager, GKLeague> {
public:
    using Stage = GKStage;

    [[nodiscard]] const std::shared_ptr<MatchList>& CurMatches() const noexcept { return _curMatches; }
    [[nodiscard]] Stage CurStage() const noexcept { return _curStage; }

    bool FlagAdvance = false;         // the user is through; the next stage may start
    bool FlagFailedToAdvance = false; // the user is out

    [[nodiscard]] engine::Task IEInitLeague();
    void SetTeam(const GKGroup& group, const Team& team);
    [[nodiscard]] engine::Task IEUpdate();
    void AdvanceNextStage();

    // The message after the user's team played out `played`: through to the
    // next round or out in this one (after the groups: to the knock-out
    // stage, or out at the group stage).
    [[nodiscard]] static const std::string& QualificationText(const Language& lang, Stage played, bool through);

    // Play-off places of the format: 2 without a round of 16, 4 with one.
    [[nodiscard]] int PlayoffPlaceCount() const noexcept { return _isRO16Available ? 4 : 2; }

protected:
    // The shipped cups, then the user's custom cups.
    [[nodiscard]] LeagueList LoadLeagues() override;
    void DeleteSavedCopy(GKLeague& league) override { league.DeleteSavedData(); }

private:
    // The steps of an update: what a first update takes over, then the move
    // on after the user's group or knock-out match.
    void TakeOverFirstUpdate(FirstUpdate first);
    [[nodiscard]] engine::Task IEAfterGroupMatch();
    [[nodiscard]] engine::Task IEAfterKnockOutMatch();
    void NextRound(); // the next round's matches and the user's among them
    [[nodiscard]] engine::Task IEQualify();
    [[nodiscard]] MatchPtr GetUserMatch() const;
    void SetCurMatch(const MatchPtr& match);
    [[nodiscard]] MatchPtr CurMatch() const;
    void ApplyFormat(int teamCount);
    void LoadCustomLeagues(LeagueList& leagues);
    void ShowQualificationDialog(bool qualified);

    std::shared_ptr<MatchList> _curMatches = std::make_shared<MatchList>();
    Stage _curStage = Stage::Group;
    bool _isRO16Available = false;
    bool _isQuarterFinalsAvailable = true;
    int _curStageIndex = 0;
    // The save taken over was of a finished cup: its end was dealt with (and a
    // win paid, in the same write) before the game stopped.
    bool _finishedWhenRestored = false;
    bool _flagInitLeagueBySavedData = false;
    MatchPtr _curMatch; // the user's match when no application manager holds it
};

} // namespace App::Single
