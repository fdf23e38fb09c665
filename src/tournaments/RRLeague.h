// A 20-team double round-robin: its teams, the 38 rounds built from the
// shipped fixture plan and its saved form. Owned by RRManager; its Teams are
// shared with the matches of its rounds.
#pragma once

#include "tournaments/League.h"
#include "tournaments/RRRound.h"
#include "tournaments/Team.h"

#include <optional>
#include <string>
#include <vector>

namespace App::Single {

class RRLeague : public League {
public:
    std::vector<RRRound> Rounds;
    std::vector<std::string> TeamIds;
    TeamList Teams;

    // Deals letters from the first round to the (already shuffled) teams,
    // mirrors a half plan into the second half and builds every match.
    // False, with a log line, when the plan does not fit the teams.
    bool BuildFixtures(std::vector<RRRound> plan, int maxRoundCount);

    void Save();
    void DeleteSaveData();
    [[nodiscard]] bool IsDone() const;

    // The stored text of this league, and its parse into a league object.
    [[nodiscard]] bool IsReadableSave(const std::string& text, std::string& error) const override;
    // A saved league that can be played on: parsed, every round with matches, the user's team.
    [[nodiscard]] static std::optional<RRLeague> ParseSave(const std::string& text, std::string& error);
    [[nodiscard]] std::string Serialize() const override;
    [[nodiscard]] static std::optional<RRLeague> Parse(const std::string& text, std::string& error);

    // Points every match at the league's own Team with the same Id.
    void RelinkMatchTeams();
    [[nodiscard]] TeamPtr GetUserTeam() const;
    [[nodiscard]] int FinishedRoundCount() const override;
    [[nodiscard]] int RoundCount() const override { return static_cast<int>(Rounds.size()); }

protected:
    [[nodiscard]] bool AdoptSave(const std::string& text, std::string& error) override;
};

} // namespace App::Single
