// One group of four in a cup, and the rule that decides who goes through.
// Owned by its GKLeague. Teams is filled from TeamIds when the cup starts;
// the user's team is first until qualification puts the group in order.
#pragma once

#include "tournaments/Team.h"

#include <string>
#include <vector>

namespace App::Single {

class GKGroup {
public:
    std::string Name;
    std::vector<std::string> TeamIds;
    bool IsUser = false;
    TeamList Teams;

    // Marks the teams that go through. Other groups are decided by lot; the
    // user's group by its table.
    void Qualify(bool isPlayoffAvailable);

private:
    // The marks of a finished draw: first two through, and the third as a
    // play-off team when the format has play-offs.
    [[nodiscard]] bool HasDrawnQualification(bool isPlayoffAvailable) const;
};

} // namespace App::Single
