// A cup: groups of four, its rounds (three group rounds, then knock-out
// rounds), the round being played and the knock-out bookkeeping; it draws
// each round's matches and saves itself. Owned by GKManager.
#pragma once

#include "tournaments/GKGroup.h"
#include "tournaments/GKRound.h"
#include "tournaments/GKStage.h"
#include "tournaments/League.h"
#include "tournaments/Match.h"
#include "tournaments/Team.h"

#include <optional>
#include <string>
#include <vector>

namespace App::Single {

class GKLeague : public League {
public:
    static constexpr int GROUP_ROUND_COUNT = 3;

    std::vector<GKGroup> Groups;
    std::vector<GKRound> Rounds;
    int CurRoundId = 0;                 // 1-based position in Rounds
    GKStage LastStage = GKStage::Group;
    TeamList QualifiedTeams;            // not stored
    TeamList PlayoffTeams;              // not stored
    bool CanPlayoffs = false;           // not stored

    // The stored copy; the first one still says it was never played.
    void Save();
    void DeleteSavedData();

    [[nodiscard]] bool IsDone() const;
    // Rounds[CurRoundId - 1]; null when CurRoundId is out of range.
    [[nodiscard]] GKRound* GetCurRound();
    [[nodiscard]] GKRound* GetRoundById(int roundId);
    [[nodiscard]] GKGroup* GetUserGroup();
    [[nodiscard]] TeamPtr GetUserTeam();
    [[nodiscard]] TeamList GetTeams() const;
    [[nodiscard]] MatchList GetGroupMatchesByRound();
    // The current round's matches, drawn first when the round has none.
    [[nodiscard]] std::shared_ptr<MatchList> GetCurMatches();

    [[nodiscard]] bool IsReadableSave(const std::string& text, std::string& error) const override;
    // A saved cup that can be played on: parsed, with rounds, a current round and the user.
    [[nodiscard]] static std::optional<GKLeague> ParseSave(const std::string& text, std::string& error);
    [[nodiscard]] std::string Serialize() const override;
    // A stored or shipped cup; checks that it can be played on.
    [[nodiscard]] static std::optional<GKLeague> Parse(const std::string& text, std::string& error);

    // Points every drawn match at the cup's own Team with the same Id.
    void RelinkMatchTeams();
    [[nodiscard]] int FinishedRoundCount() const override;
    [[nodiscard]] int RoundCount() const override { return static_cast<int>(Rounds.size()); }

protected:
    [[nodiscard]] bool AdoptSave(const std::string& text, std::string& error) override;

private:
    void DrawGroupRound(MatchList& matches, int roundId);
    void DrawKnockOutRound(MatchList& matches);
    [[nodiscard]] int NextMatchIndexAfterLoad() const;

    int _matchIndex = 0; // next match id to hand out; not stored
};

} // namespace App::Single
